#pragma once

#include <cstdint>
#include <mutex>
#include <utility>

#include "engine/vant/app/cmd/Cmd.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class Binder;
class ConfigVarRegistry;
class ConsoleOutput;
class InputContext;
class MtSimpleDict;
class TextInputOwnership;

// The command interpreter. A line is cut into pieces at ";"; each piece runs as a command, else
// reads or sets the configuration variable its first word names, else prints "Syntax error: ".
// Every printed line is logged, kept in the history and passed to the outputs. Any thread may call
// it: one recursive lock guards the tables, the history and the outputs, and is held while a
// command's handlers run, so handlers may call back in on their own thread.
// `bind`, `set`, `toggle`, `config_toggle`, `show_allocator_details` and `show_allocator_stats` are
// registered by the constructor.
class Console {
public:
    // The process console uses the process registries.
    Console();
    // Variables come from `registry` and the binder listens to `ownership` (process ones when null);
    // both outlive the console.
    Console(ConfigVarRegistry* registry, TextInputOwnership* ownership);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // The process console; fatal when it has not been made.
    static Console* GetInstance();
    // Makes the process console on first call and lets configuration files bind keys through it.
    static Console* GetOrCreateInstance();

    // Creates and registers a command of that name (no arguments, not strict).
    SharedPtr<Cmd> AddCommand(UtfStringView name);
    // Stores the command under its name hash; a name taken already is warned about and replaced,
    // its handlers stay.
    void RegisterCommand(SharedPtr<Cmd> cmd);
    // The other spellings some callers use for the same two operations.
    SharedPtr<Cmd> RegisterCommand(UtfStringView name) { return AddCommand(name); }
    void AddCommand(SharedPtr<Cmd> cmd) { RegisterCommand(std::move(cmd)); }
    bool HasCommand(std::uint32_t nameHash) const;

    // Handler ids count from 0 and are never reused. A name without a command gets one.
    std::uint64_t AddHandler(UtfStringView name, CmdHandler handler);
    void RemoveHandler(UtfStringView name, std::uint64_t id);

    void Execute(UtfStringView line);
    // True when the first word names a command (whether or not it ran).
    bool ExecuteCommand(UtfStringView text);
    // True when the first word names a variable: with one value it is set; the value is printed.
    bool ExecuteVariable(UtfStringView text);

    void Print(UtfStringView line);
    void RegisterOutput(ConsoleOutput* output);
    void UnregisterOutput(ConsoleOutput* output);
    void GetHistory(Vector<UtfString>& history) const;

    // Puts the binder among the listeners of `input`, out of the context it was in before (null
    // leaves it where it is), and fills the dictionary with the names of the variables
    // that are not hidden.
    void Init(InputContext* input);
    // Takes the binder out of its input context; the context's owner calls it before the context
    // goes, as the process console outlives it.
    void ReleaseInput(InputContext* input);

    // Key bindings.
    void EnableBindings();
    void DisableBindings();
    void ProcessBindings();
    bool Bind(UtfStringView keyName, UtfStringView line);
    void WriteBindings(Vector<UtfString>& lines) const;
    Binder& GetBinder() { return *m_binder; }

    MtSimpleDict* GetDictionary() { return m_dictionary.get(); }

private:
    using HandlerList = Vector<std::pair<std::uint64_t, CmdHandler>>;

    void RegisterBuiltinCommands();
    void OnSetCommand(const Vector<UtfString>& tokens);
    void OnToggleCommand(const Vector<UtfString>& tokens);

    ConfigVarRegistry* m_registry;
    UnorderedMap<std::uint32_t, SharedPtr<Cmd>> m_commands;
    UnorderedMap<std::uint32_t, HandlerList> m_handlers;
    std::uint64_t m_nextHandlerId = 0;
    mutable std::recursive_mutex m_lock;
    Vector<UtfString> m_history;
    Vector<ConsoleOutput*> m_outputs;
    UniquePtr<Binder> m_binder;
    // The context the binder listens to; guarded by m_lock.
    InputContext* m_input = nullptr;
    UniquePtr<MtSimpleDict> m_dictionary;
    // Positions of `toggle` on names that are no variable, by name and value list; 8 bits wide.
    UnorderedMap<std::uint64_t, std::uint8_t> m_togglePositions;
};

} // namespace Vant
