#pragma once

#include <cstdint>
#include <memory>

#include "vuz/vant/base/Lock.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/PTree.h"

namespace Vant {

class Config;
class ConfigVariableBase;
class IOStream;

// The configuration variables by name (not owned), in name order. The process-wide registry comes
// from the singleton factory on first use, so variables may register from static initialisers in
// any order. The first variable registered under a name keeps it.
class ConfigVarRegistry {
public:
    using VariableMap = Map<UtfString, ConfigVariableBase*>;

    ConfigVarRegistry();
    ~ConfigVarRegistry();
    ConfigVarRegistry(const ConfigVarRegistry&) = delete;
    ConfigVarRegistry& operator=(const ConfigVarRegistry&) = delete;

    // The process-wide registry, with the core's own settings registered.
    static ConfigVarRegistry* GetInstance();

    // Ignored when the name is taken. A setting with a graphics option table gets its value list.
    void Register(const char* name, ConfigVariableBase* variable);
    // Removes the entry only when it is this very variable.
    void Unregister(const char* name, ConfigVariableBase* variable);
    // The variable registered under the name, or null.
    ConfigVariableBase* Find(UtfStringView name) const;
    // A snapshot of the variables in name order.
    Vector<ConfigVariableBase*> GetVariables() const;

    // The store that changes are reported to and values applied from: the one given, else the
    // process-wide store.
    void SetConfig(SharedPtr<Config> config);
    Config& GetConfig() const;

    // For every variable in name order: the store's value under its name (proxies first), when
    // there is one, set from its text.
    void ApplyConfig();
    void ApplyConfig(const Config& store);

    // Keeps a copy of the initial files' values: the reference of the writer and of GetDefaultText.
    void SetInitialConfig(const Config& initial);
    // The built-in default text, or the initial files' value when they hold one.
    UtfString GetDefaultText(const ConfigVariableBase& variable) const;

    // For every variable whose flags share a bit with the mask, in name order: name and value into
    // the target when the value text differs from GetDefaultText.
    void SaveSettings(PTree& target, std::uint32_t mask) const;
    // The same as configuration file text: `set <name> "<value>"` lines, and for application
    // settings (mask bit 2) the console's bind lines after them.
    UtfString WriteSettings(std::uint32_t mask) const;
    void WriteSettings(IOStream& stream, std::uint32_t mask) const;

    // Reads the store's value under a name without asking the variables (logs that it does).
    bool ReadConfigText(UtfStringView name, UtfString& value) const;

private:
    void RegisterCoreVariables();

    VariableMap m_variables;
    SharedPtr<Config> m_config;
    bool m_coreRegistered = false;
    mutable Lock m_lock;
    PTree m_initial;
    Vector<std::unique_ptr<ConfigVariableBase>> m_ownedVariables;
};

} // namespace Vant
