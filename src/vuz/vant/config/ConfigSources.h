#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/config/Config.h"

namespace Vant {

class CommandLineArgs;
class ConfigContainers;
class ConfigVarRegistry;

// Gathers the configuration from its sources into a store and applies it to the variables.
// Precedence, lowest first: built-in defaults, "initial_config.cfg", "initial_config_win.cfg",
// "local.cfg", "developer.cfg", "user.cfg" (at sign-in), the file named by `config`, the command
// line. Later files are read into the same store and so replace earlier values; the command
// line answers through a proxy that the store asks first.
// Files and command lines are outside input: once the sources are applied, a `set` line or a
// command-line key that names no registered variable, or a value its variable cannot take, is
// logged with its source (and line); the store keeps it and the variable keeps its value. Every
// variable that the sources may set must exist before LoadConfig for that report to be right.
class ConfigSources {
public:
    static constexpr const char* kConfigContainer = "config";
    static constexpr const char* kUserConfigContainer = "user_config";
    static constexpr const char* kLocalConfigFile = "local.cfg";
    static constexpr const char* kDeveloperConfigFile = "developer.cfg";
    static constexpr const char* kUserConfigFile = "user.cfg";

    ConfigSources(Config& store, ConfigVarRegistry& registry);
    ~ConfigSources();

    // "initial_config.cfg" then "initial_config_win.cfg" from <base>/config, read as native files
    // into the initial store, which becomes the store's reference and the registry's initial
    // values. A missing file is logged.
    void LoadInitialConfig(UtfStringView baseFolder);
    // The start-up sequence. Without containers the "config" container counts as empty.
    void LoadConfig(UtfStringView baseFolder, const CommandLineArgs& args, ConfigContainers* containers);
    // At sign-in: "user.cfg" into the store, then the variables updated. The `config` file is read
    // again after it, so that it keeps its precedence.
    void LoadUserConfig(ConfigContainers* containers);

    // The changed application settings and the bind lines into "local.cfg"; the changed player
    // profile options into "user.cfg".
    bool SaveLocalConfig(ConfigContainers& containers) const;
    bool SaveUserConfig(ConfigContainers& containers) const;

    const Config& GetInitialConfig() const { return m_initial; }

private:
    // False, reading nothing, for a path that is no regular file or a file of more than 4 MiB (that
    // one is logged).
    bool LoadNativeFile(const UtfString& path, Config& target, Vector<ConfigTextOrigin>* origins) const;

    Config& m_store;
    ConfigVarRegistry& m_registry;
    Config m_initial;
    UtfString m_configFilePath;
    // The sources read by the start-up sequence so far, checked once it has applied them.
    Vector<ConfigTextOrigin> m_origins;
};

} // namespace Vant
