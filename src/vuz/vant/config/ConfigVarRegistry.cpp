#include "vuz/vant/config/ConfigVarRegistry.h"

#include <mutex>

#include "vuz/vant/base/GraphicsOptionTables.h"
#include "vuz/vant/base/IOStream.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigConsole.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/config/CoreConfigVariables.h"
#include "vuz/vant/config/StringWithLocalizationListAttribute.h"

namespace Vant {
namespace {

Vector<UtfString> ToStrings(std::span<const std::string_view> texts) {
    Vector<UtfString> strings;
    strings.reserve(texts.size());
    for (std::string_view text : texts)
        strings.emplace_back(text.data(), text.size());
    return strings;
}

void AttachGraphicsOptions(ConfigVariableBase& variable) {
    const GraphicsOptionTable* table =
        FindGraphicsOptionTable(std::string_view(variable.GetName().data(), variable.GetName().size()));
    if (!table || variable.FindAttribute<StringWithLocalizationListAttribute>())
        return;
    variable.AddStringListAttribute(ToStrings(table->values), ToStrings(table->labels));
}

// How a value goes into a file line: quoted, bare (a quote inside a single word), or not at all (a
// line end would start a new command, and the format has no escape).
enum class ValueForm { Quoted, Bare, None };

ValueForm FormOf(UtfStringView value) {
    bool quote = false;
    bool blank = false;
    for (char c : value) {
        if (c == '\n' || c == '\r')
            return ValueForm::None;
        quote = quote || c == '"';
        blank = blank || c == ' ' || c == '\t';
    }
    if (!quote)
        return ValueForm::Quoted;
    if (blank || value.data()[0] == '"')
        return ValueForm::None;
    return ValueForm::Bare;
}

} // namespace

ConfigVarRegistry::ConfigVarRegistry() = default;
ConfigVarRegistry::~ConfigVarRegistry() {
    // Owned variables unregister from this registry as they go.
    while (!m_ownedVariables.empty())
        m_ownedVariables.pop_back();
}

ConfigVarRegistry* ConfigVarRegistry::GetInstance() {
    static ConfigVarRegistry* const instance = [] {
        ConfigVarRegistry* registry = GetSingletonRegistry()->GetOrCreate<ConfigVarRegistry>();
        registry->RegisterCoreVariables();
        return registry;
    }();
    return instance;
}

void ConfigVarRegistry::RegisterCoreVariables() {
    if (m_coreRegistered)
        return;
    m_coreRegistered = true;
    CreateCoreConfigVariables(*this, m_ownedVariables);
}

void ConfigVarRegistry::Register(const char* name, ConfigVariableBase* variable) {
    if (!name || !variable)
        return;
    bool inserted = false;
    {
        std::lock_guard<Lock> guard(m_lock);
        inserted = m_variables.emplace(UtfString(name), variable).second;
    }
    if (inserted)
        AttachGraphicsOptions(*variable);
}

void ConfigVarRegistry::Unregister(const char* name, ConfigVariableBase* variable) {
    if (!name)
        return;
    std::lock_guard<Lock> guard(m_lock);
    const auto it = m_variables.find(UtfString(name));
    if (it != m_variables.end() && it->second == variable)
        m_variables.erase(it);
}

ConfigVariableBase* ConfigVarRegistry::Find(UtfStringView name) const {
    std::lock_guard<Lock> guard(m_lock);
    const auto it = m_variables.find(UtfString(name));
    return it != m_variables.end() ? it->second : nullptr;
}

Vector<ConfigVariableBase*> ConfigVarRegistry::GetVariables() const {
    std::lock_guard<Lock> guard(m_lock);
    Vector<ConfigVariableBase*> variables;
    variables.reserve(m_variables.size());
    for (const auto& entry : m_variables)
        variables.push_back(entry.second);
    return variables;
}

void ConfigVarRegistry::SetConfig(SharedPtr<Config> config) {
    std::lock_guard<Lock> guard(m_lock);
    m_config = std::move(config);
}

Config& ConfigVarRegistry::GetConfig() const {
    {
        std::lock_guard<Lock> guard(m_lock);
        if (m_config)
            return *m_config;
    }
    return Config::GetInstance();
}

void ConfigVarRegistry::ApplyConfig() { ApplyConfig(GetConfig()); }

void ConfigVarRegistry::ApplyConfig(const Config& store) {
    UtfString text;
    for (ConfigVariableBase* variable : GetVariables()) {
        if (store.TryGetValue(variable->GetName(), text))
            variable->SetFromString(text);
    }
}

void ConfigVarRegistry::SetInitialConfig(const Config& initial) {
    PTree values = initial.GetValues();
    std::lock_guard<Lock> guard(m_lock);
    m_initial = std::move(values);
}

UtfString ConfigVarRegistry::GetDefaultText(const ConfigVariableBase& variable) const {
    {
        std::lock_guard<Lock> guard(m_lock);
        if (const PTree* initial = m_initial.FindChild(variable.GetName()); initial && !variable.GetName().empty())
            return initial->GetValue();
    }
    return variable.GetDefaultString();
}

void ConfigVarRegistry::SaveSettings(PTree& target, std::uint32_t mask) const {
    UtfString value;
    for (const ConfigVariableBase* variable : GetVariables()) {
        if ((variable->GetFlags() & mask) == 0)
            continue;
        variable->GetValueString(value);
        if (value != GetDefaultText(*variable))
            target.SetValue(variable->GetName(), value);
    }
}

UtfString ConfigVarRegistry::WriteSettings(std::uint32_t mask) const {
    UtfString text;
    UtfString value;
    for (const ConfigVariableBase* variable : GetVariables()) {
        if ((variable->GetFlags() & mask) == 0)
            continue;
        variable->GetValueString(value);
        if (value == GetDefaultText(*variable))
            continue;
        const ValueForm form = FormOf(value);
        if (form == ValueForm::None) {
            const UtfString line = "[WARNING] setting not saved, its value has no file form: " + variable->GetName();
            Log(line.c_str(), "vuz/vant/config/ConfigVarRegistry");
            continue;
        }
        text += "set ";
        text += variable->GetName();
        text += form == ValueForm::Quoted ? " \"" : " ";
        text += value;
        text += form == ValueForm::Quoted ? "\"\n" : "\n";
    }
    if (mask & kConfigFlagApplication)
        RunConfigBindingsWriter(text);
    return text;
}

void ConfigVarRegistry::WriteSettings(IOStream& stream, std::uint32_t mask) const {
    const UtfString text = WriteSettings(mask);
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
}

bool ConfigVarRegistry::ReadConfigText(UtfStringView name, UtfString& value) const {
    if (IsLoggingEnabled()) {
        UtfString line("Warning: accessing undefined ConfigVariable: ");
        line.append(name);
        Log(line.c_str());
    }
    if (GetConfig().TryGetValue(name, value))
        return true;
    value.clear();
    return false;
}

} // namespace Vant
