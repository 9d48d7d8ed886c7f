#include "vuz/vant/config/ConfigSources.h"

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/NativeFilePosix.h"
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

bool ReadContainerFile(ConfigContainers* containers, const char* container, const char* file, Config& target) {
    if (!containers)
        return false;
    MemoryStream stream;
    if (!containers->Read(container, file, stream))
        return false;
    target.Load(stream);
    return true;
}

} // namespace

ConfigSources::ConfigSources(Config& store, ConfigVarRegistry& registry) : m_store(store), m_registry(registry) {}

ConfigSources::~ConfigSources() = default;

bool ConfigSources::LoadNativeFile(const UtfString& path, Config& target) const {
    NativeFilePosix file;
    // A folder opens for reading on this platform but holds no configuration.
    if (PathUtils::IsDirectory(path.c_str()) || file.Open(path, 1) != 1)
        return false;
    target.Load(file);
    return true;
}

void ConfigSources::LoadInitialConfig(UtfStringView baseFolder) {
    UtfString folder(baseFolder);
    PathUtils::Combine(folder, "config");
    for (const char* suffix : {"", "_win"}) {
        UtfString path = folder;
        PathUtils::Combine(path, UtfString::Format("initial_config%s.cfg", suffix));
        PathUtils::ToNativeSeparators(path);
        if (!LoadNativeFile(path, m_initial)) {
            const UtfString line = "[WARNING] failed to load config: `" + path + "`";
            Log(line.c_str(), kConfigSourcesLocation);
        }
    }
    m_store.SetReference(m_initial);
    m_registry.SetInitialConfig(m_initial);
}

void ConfigSources::LoadConfig(UtfStringView baseFolder, const CommandLineArgs& args, ConfigContainers* containers) {
    LoadInitialConfig(baseFolder);
    const CommandLineArgs::Entry& configArg = args.Find("config");

    ReadContainerFile(containers, kConfigContainer, kLocalConfigFile, m_store);
    if (!configArg.present)
        ReadContainerFile(containers, kConfigContainer, kDeveloperConfigFile, m_store);

    UtfString stored;
    m_store.TryGetStoredValue("config", stored);
    m_configFilePath.clear();
    if (configArg.present || !stored.empty()) {
        UtfString path(baseFolder);
        PathUtils::Combine(path, configArg.present ? configArg.value : stored);
        PathUtils::ToNativeSeparators(path);
        if (LoadNativeFile(path, m_store)) {
            m_configFilePath = path;
        } else {
            const UtfString line = UtfString::Format("Config path is invalid %s", path);
            Log(line.c_str(), kConfigSourcesLocation);
        }
    }

    m_store.AddProxy(SharedPtr<ConfigProxyInterface>(std::make_shared<AppArgsConfigProxy>(args)));
    m_registry.ApplyConfig(m_store);
}

void ConfigSources::LoadUserConfig(ConfigContainers* containers) {
    ReadContainerFile(containers, kUserConfigContainer, kUserConfigFile, m_store);
    if (!m_configFilePath.empty())
        LoadNativeFile(m_configFilePath, m_store);
    m_registry.ApplyConfig(m_store);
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
