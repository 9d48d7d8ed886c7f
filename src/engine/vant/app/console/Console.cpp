#include "engine/vant/app/console/Console.h"

#include "engine/vant/app/framework/AllocatorStatsDisplay.h"

#include <algorithm>

#include "engine/vant/app/cmd/CmdParser.h"
#include "engine/vant/app/console/Binder.h"
#include "engine/vant/app/console/ConsoleDict.h"
#include "engine/vant/app/console/ConsoleOutput.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/config/ConfigConsole.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/reflection/FieldAttributes.h"

namespace Vant {
namespace {

constexpr const char* kConsoleLocation = "engine/vant/app/console/Console";

// boost::hash_combine on 64 bits (the MurmurHash2 mix).
void ConsoleHashCombine(std::uint64_t& seed, std::uint64_t value) {
    constexpr std::uint64_t kMul = 0xC6A4A7935BD1E995ull;
    value *= kMul;
    value ^= value >> 47;
    value *= kMul;
    seed ^= value;
    seed *= kMul;
    seed += 0xE6546B64ull;
}

} // namespace

Console::Console() : Console(nullptr, nullptr) {}

Console::Console(ConfigVarRegistry* registry, TextInputOwnership* ownership)
    : m_registry(registry ? registry : ConfigVarRegistry::GetInstance()) {
    AllocatorCore* core = GetAllocatorCore();
    m_binder = MakeUnique<Binder>(core, *this, ownership);
    m_dictionary = MakeUnique<MtSimpleDict>(core);
    RegisterBuiltinCommands();
}

Console::~Console() = default;

Console* Console::GetInstance() { return GetSingletonRegistry()->Get<Console>(); }

Console* Console::GetOrCreateInstance() {
    static Console* const console = [] {
        Console* made = GetSingletonRegistry()->GetOrCreate<Console>();
        SetConfigBindHandler([made](UtfStringView key, UtfStringView line) { made->Bind(key, line); });
        SetConfigBindingsWriter([made](UtfString& text) {
            Vector<UtfString> lines;
            made->WriteBindings(lines);
            for (const UtfString& line : lines) {
                text += line;
                text += '\n';
            }
        });
        return made;
    }();
    return console;
}

void Console::RegisterBuiltinCommands() {
    AddCommand("bind");
    AddHandler("bind", [this](const Cmd*, const Vector<UtfString>& tokens) { m_binder->OnBindCommand(tokens); });
    AddCommand("set");
    AddHandler("set", [this](const Cmd*, const Vector<UtfString>& tokens) { OnSetCommand(tokens); });
    const CmdHandler toggle = [this](const Cmd*, const Vector<UtfString>& tokens) { OnToggleCommand(tokens); };
    AddCommand("toggle");
    AddHandler("toggle", toggle);
    AddCommand("config_toggle");
    AddHandler("config_toggle", toggle);
    const AllocatorStatsDisplay::ConsolePrint print = [this](const char* line) { Print(line); };
    AddCommand("show_allocator_details");
    AddHandler("show_allocator_details", [print](const Cmd*, const Vector<UtfString>& tokens) {
        AllocatorStatsDisplay::GetProcess().RunDetailsCommand(tokens, print);
    });
    AddCommand("show_allocator_stats");
    AddHandler("show_allocator_stats", [print](const Cmd*, const Vector<UtfString>& tokens) {
        AllocatorStatsDisplay::GetProcess().RunStatsCommand(tokens, print);
    });
}

SharedPtr<Cmd> Console::AddCommand(UtfStringView name) {
    SharedPtr<Cmd> cmd = MakeShared<Cmd>(GetAllocatorCore(), name, false);
    RegisterCommand(cmd);
    return cmd;
}

void Console::RegisterCommand(SharedPtr<Cmd> cmd) {
    if (!cmd)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const std::uint32_t hash = StringHash(cmd->GetName()).GetHash();
    auto it = m_commands.find(hash);
    if (it != m_commands.end()) {
        CmdParser::LogDuplicateCommand(cmd->GetName());
        it->second = std::move(cmd);
    } else {
        m_commands.emplace(hash, std::move(cmd));
    }
}

bool Console::HasCommand(std::uint32_t nameHash) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_commands.find(nameHash) != m_commands.end();
}

std::uint64_t Console::AddHandler(UtfStringView name, CmdHandler handler) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const std::uint32_t hash = StringHash(name).GetHash();
    if (m_commands.find(hash) == m_commands.end())
        AddCommand(name);
    const UtfString word(name);
    m_dictionary->Add(word.c_str());
    const std::uint64_t id = m_nextHandlerId++;
    m_handlers[hash].emplace_back(id, std::move(handler));
    return id;
}

void Console::RemoveHandler(UtfStringView name, std::uint64_t id) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = m_handlers.find(StringHash::CalcHash(name));
    if (it == m_handlers.end())
        return;
    HandlerList& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; }),
               list.end());
}

void Console::Execute(UtfStringView line) {
    Vector<UtfString> pieces;
    CmdParser::SplitPieces(line, pieces);
    for (const UtfString& piece : pieces) {
        if (ExecuteCommand(piece))
            continue;
        if (ExecuteVariable(piece))
            continue;
        Print(UtfString("Syntax error: ") + piece);
    }
}

bool Console::ExecuteCommand(UtfStringView text) {
    Vector<UtfString> tokens;
    CmdParser::SplitCommandTokens(text, tokens);
    if (tokens.empty())
        return false;
    const std::uint32_t hash = StringHash::CalcHash(tokens[0]);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto found = m_commands.find(hash);
    if (found == m_commands.end())
        return false;
    // Kept alive while its handlers run, even when one of them replaces it.
    const SharedPtr<Cmd> cmd = found->second;
    if (cmd->IsStrict() && tokens.size() != cmd->GetArguments().size() + 1)
        return true;
    // Handlers may add or remove handlers: look the list up again for every call.
    for (std::size_t i = 0;; ++i) {
        auto list = m_handlers.find(hash);
        if (list == m_handlers.end() || i >= list->second.size())
            break;
        const CmdHandler handler = list->second[i].second;
        if (handler)
            handler(cmd.get(), tokens);
    }
    return true;
}

bool Console::ExecuteVariable(UtfStringView text) {
    Vector<UtfString> tokens;
    CmdParser::SplitVariableTokens(text, tokens);
    if (tokens.empty())
        return false;
    ConfigVariableBase* variable = m_registry->Find(tokens[0]);
    if (!variable)
        return false;
    if (tokens.size() == 2)
        variable->SetFromString(tokens[1]);
    Print(tokens[0] + " \"" + variable->GetValueString() + "\"");
    return true;
}

void Console::Print(UtfStringView line) {
    const UtfString text(line);
    Log(text.c_str(), kConsoleLocation);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_history.push_back(text);
    // An output may print in turn: index, and copy the line it gets.
    const UtfString last = m_history.back();
    for (std::size_t i = 0; i < m_outputs.size(); ++i)
        m_outputs[i]->Write(last);
}

void Console::RegisterOutput(ConsoleOutput* output) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_outputs.push_back(output);
}

void Console::UnregisterOutput(ConsoleOutput* output) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = std::find(m_outputs.begin(), m_outputs.end(), output);
    if (it == m_outputs.end()) {
        Log("Warning: Unable to find ConsoleOutput to unregister", kConsoleLocation);
        return;
    }
    m_outputs.erase(it);
}

void Console::GetHistory(Vector<UtfString>& history) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    history = m_history;
}

void Console::Init(InputContext* input) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (input && m_input != input) {
            // A context may hold a listener once only: a second start-up in the process moves it.
            if (m_input)
                m_input->RemoveListener(m_binder.get());
            input->AddListener(m_binder.get());
            m_input = input;
        }
    }
    for (ConfigVariableBase* variable : m_registry->GetVariables()) {
        // Hidden variables are not offered for completion.
        if (!variable->FindAttribute<HiddenFieldAttribute>())
            m_dictionary->Add(variable->GetName().c_str());
    }
}

void Console::ReleaseInput(InputContext* input) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!input || m_input != input)
        return;
    input->RemoveListener(m_binder.get());
    m_input = nullptr;
}

void Console::EnableBindings() { m_binder->Enable(); }
void Console::DisableBindings() { m_binder->Disable(); }
void Console::ProcessBindings() { m_binder->DispatchQueuedEvents(); }
bool Console::Bind(UtfStringView keyName, UtfStringView line) { return m_binder->Bind(keyName, line); }
void Console::WriteBindings(Vector<UtfString>& lines) const { m_binder->WriteBindings(lines); }

void Console::OnSetCommand(const Vector<UtfString>& tokens) {
    static const char* const kSetSyntax = "Syntax: set <VAR> <VALUE>";
    if (tokens.size() < 2) {
        Print(kSetSyntax);
        return;
    }
    ConfigVariableBase* variable = m_registry->Find(tokens[1]);
    if (!variable) {
        Print(kSetSyntax);
        return;
    }
    UtfString value;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        if (i > 2)
            value += ' ';
        value += tokens[i];
    }
    variable->SetFromString(value);
}

void Console::OnToggleCommand(const Vector<UtfString>& tokens) {
    if (tokens.size() <= 3) {
        Print("Usage: \n toggle {config_key} {value1} {value2} ... {value_n}");
        return;
    }
    const std::size_t count = tokens.size() - 2;
    if (ConfigVariableBase* variable = m_registry->Find(tokens[1])) {
        const UtfString current = variable->GetValueString();
        UtfString next = current;
        for (std::size_t k = 0; k < count; ++k) {
            if (tokens[2 + k] == current) {
                next = tokens[2 + (k + 1) % count];
                break;
            }
        }
        variable->SetFromString(next);
        return;
    }
    std::uint64_t key = StringHash::CalcHash(tokens[1]);
    for (std::size_t i = 2; i < tokens.size(); ++i)
        ConsoleHashCombine(key, StringHash::CalcHash(tokens[i]));
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    std::uint8_t& position = m_togglePositions[key];
    // An 8-bit position: a list longer than 256 values restarts after 256 steps.
    const std::size_t p = position < count ? position : 0;
    position = static_cast<std::uint8_t>((p + 1) % count);
    Execute(tokens[1] + " " + tokens[2 + p]);
}

} // namespace Vant
