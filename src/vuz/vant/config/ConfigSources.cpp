#include "vuz/vant/config/ConfigSources.h"

#include <sys/stat.h>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/base/NumberText.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/config/AppArgsConfigProxy.h"
#include "vuz/vant/config/CommandLineArgs.h"
#include "vuz/vant/config/ConfigContainers.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"

namespace Vant {
namespace {

constexpr const char* kConfigSourcesLocation = "vuz/vant/config/ConfigSources";
// Settings files are small texts; a larger file is not one.
constexpr std::size_t kConfigFileMaxBytes = std::size_t(4) << 20;

bool ReadContainerFile(ConfigContainers* containers, const char* container, const char* file, Config& target,
                       Vector<ConfigTextOrigin>* origins) {
    if (!containers)
        return false;
    MemoryStream stream;
    if (!containers->Read(container, file, stream))
        return false;
    ConfigTextOrigin* origin = nullptr;
    if (origins) {
        origins->emplace_back();
        origin = &origins->back();
        origin->source = UtfString(container) + "/" + file;
    }
    target.Load(stream, origin);
    return true;
}

void WarnConfigSources(const UtfString& line) { Log(line.c_str(), kConfigSourcesLocation); }

// A name that no variable has, or a value its variable cannot take: outside input, reported and
// otherwise left alone (the store keeps it; the variable keeps its value).
void CheckConfigSetting(const ConfigVarRegistry& registry, UtfStringView name, UtfStringView value,
                        const UtfString& where) {
    // The key that names a further file, not a variable.
    if (name == UtfStringView("config"))
        return;
    const ConfigVariableBase* variable = registry.Find(name);
    if (!variable)
        WarnConfigSources("[WARNING] Unknown config variable: `" + UtfString(name) + "`" + where);
    else if (!variable->Accepts(value))
        WarnConfigSources("[WARNING] Invalid value `" + UtfString(value) + "` of config variable `" + UtfString(name) +
                          "`" + where);
}

void CheckConfigOrigins(const ConfigVarRegistry& registry, const Vector<ConfigTextOrigin>& origins) {
    for (const ConfigTextOrigin& origin : origins) {
        for (const ConfigTextOrigin::SetLine& line : origin.setLines) {
            const UtfString where =
                " on line: " + ToString(static_cast<std::uint64_t>(line.line)) + " of `" + origin.source + "`";
            CheckConfigSetting(registry, line.name, line.value, where);
        }
    }
}

} // namespace

ConfigSources::ConfigSources(Config& store, ConfigVarRegistry& registry) : m_store(store), m_registry(registry) {}

ConfigSources::~ConfigSources() = default;

bool ConfigSources::LoadNativeFile(const UtfString& path, Config& target, Vector<ConfigTextOrigin>* origins) const {
    // Only a regular file: a folder holds no configuration, a pipe would block the start and a
    // device may never end.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    NativeFilePosix file;
    if (file.Open(path, 1) != 1)
        return false;
    // Read with a bound, as the file may grow after its size was seen.
    UtfString text;
    char chunk[4096];
    while (text.size() <= kConfigFileMaxBytes) {
        const std::int64_t read = file.Read(chunk, sizeof(chunk));
        if (read <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(read));
    }
    if (text.size() > kConfigFileMaxBytes) {
        const UtfString line = "[WARNING] config file `" + path + "` is larger than " +
                               ToString(static_cast<std::uint64_t>(kConfigFileMaxBytes)) + " bytes; not read";
        Log(line.c_str(), kConfigSourcesLocation);
        return false;
    }
    ConfigTextOrigin* origin = nullptr;
    if (origins) {
        origins->emplace_back();
        origin = &origins->back();
        origin->source = path;
    }
    target.LoadText(text, origin);
    return true;
}

void ConfigSources::LoadInitialConfig(UtfStringView baseFolder) {
    UtfString folder(baseFolder);
    PathUtils::Combine(folder, "config");
    for (const char* suffix : {"", "_win"}) {
        UtfString path = folder;
        PathUtils::Combine(path, UtfString::Format("initial_config%s.cfg", suffix));
        PathUtils::ToNativeSeparators(path);
        if (!LoadNativeFile(path, m_initial, &m_origins)) {
            const UtfString line = "[WARNING] failed to load config: `" + path + "`";
            Log(line.c_str(), kConfigSourcesLocation);
        }
    }
    m_store.SetReference(m_initial);
    m_registry.SetInitialConfig(m_initial);
}

void ConfigSources::LoadConfig(UtfStringView baseFolder, const CommandLineArgs& args, ConfigContainers* containers) {
    m_origins.clear();
    LoadInitialConfig(baseFolder);
    const CommandLineArgs::Entry& configArg = args.Find("config");

    ReadContainerFile(containers, kConfigContainer, kLocalConfigFile, m_store, &m_origins);
    if (!configArg.present)
        ReadContainerFile(containers, kConfigContainer, kDeveloperConfigFile, m_store, &m_origins);

    UtfString stored;
    m_store.TryGetStoredValue("config", stored);
    m_configFilePath.clear();
    if (configArg.present || !stored.empty()) {
        UtfString path(baseFolder);
        PathUtils::Combine(path, configArg.present ? configArg.value : stored);
        PathUtils::ToNativeSeparators(path);
        if (LoadNativeFile(path, m_store, &m_origins)) {
            m_configFilePath = path;
        } else {
            const UtfString line = UtfString::Format("Config path is invalid %s", path);
            Log(line.c_str(), kConfigSourcesLocation);
        }
    }

    m_store.AddProxy(SharedPtr<ConfigProxyInterface>(std::make_shared<AppArgsConfigProxy>(args)));
    m_registry.ApplyConfig(m_store);

    CheckConfigOrigins(m_registry, m_origins);
    m_origins.clear();
    for (const auto& entry : args.GetEntries())
        CheckConfigSetting(m_registry, entry.second.key, entry.second.value, " on the command line");
}

void ConfigSources::LoadUserConfig(ConfigContainers* containers) {
    Vector<ConfigTextOrigin> origins;
    ReadContainerFile(containers, kUserConfigContainer, kUserConfigFile, m_store, &origins);
    // Read again for its precedence; its lines were checked at start-up.
    if (!m_configFilePath.empty())
        LoadNativeFile(m_configFilePath, m_store, nullptr);
    m_registry.ApplyConfig(m_store);
    CheckConfigOrigins(m_registry, origins);
}

bool ConfigSources::SaveLocalConfig(ConfigContainers& containers) const {
    const UtfString text = m_registry.WriteSettings(kConfigFlagApplication);
    return containers.Write(kConfigContainer, kLocalConfigFile, text);
}

bool ConfigSources::SaveUserConfig(ConfigContainers& containers) const {
    const UtfString text = m_registry.WriteSettings(kConfigFlagPlayerProfile);
    return containers.Write(kUserConfigContainer, kUserConfigFile, text);
}

} // namespace Vant
