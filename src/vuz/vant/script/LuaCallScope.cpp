#include "vuz/vant/script/LuaCallScope.h"

#include <atomic>
#include <cstdint>

#include "vuz/vant/base/ScriptNameStack.h"

namespace Vant {
namespace {

// Written by every push on every thread, never cleared, read only for reports.
std::atomic<std::uint32_t> g_lastPushedScript{0};

} // namespace

LuaCallScope::LuaCallScope(StringHash scriptName) {
    ScriptNameStack::Push(scriptName.GetHash());
    g_lastPushedScript.store(scriptName.GetHash(), std::memory_order_relaxed);
}

LuaCallScope::~LuaCallScope() { ScriptNameStack::Pop(); }

StringHash GetCurrentScriptName() {
    // A copy of the stack, but reports are rare and an empty stack copies nothing.
    const auto names = ScriptNameStack::Copy();
    if (!names.empty())
        return StringHash(names.back());
    return StringHash(g_lastPushedScript.load(std::memory_order_relaxed));
}

const char* GetCurrentScriptText() {
    const char* text = GetCurrentScriptName().GetString();
    return text ? text : "";
}

} // namespace Vant
