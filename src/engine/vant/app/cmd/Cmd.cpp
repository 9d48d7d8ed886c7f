#include "engine/vant/app/cmd/Cmd.h"

#include "engine/vant/app/console/Console.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {

Cmd::Cmd(UtfStringView name, bool strict) : m_name(name), m_strict(strict) {}

void Cmd::Register(CmdHolder& holder, UtfStringView name, CmdHandler handler, bool strict) {
    holder.Release();
    Console* console = Console::GetOrCreateInstance();
    holder.m_cmd = MakeShared<Cmd>(GetAllocatorCore(), name, strict);
    holder.m_console = console;
    console->RegisterCommand(holder.m_cmd);
    holder.m_handlerId = console->AddHandler(name, std::move(handler));
}

const UtfString& Cmd::AddArgument(UtfStringView name) {
    m_arguments.push_back(UtfString(name));
    return m_arguments.back();
}

CmdHolder::~CmdHolder() { Release(); }

void CmdHolder::Release() {
    if (m_cmd && m_console)
        m_console->RemoveHandler(m_cmd->GetName(), m_handlerId);
    m_cmd.reset();
    m_console = nullptr;
}

} // namespace Vant
