#pragma once

#include <cstddef>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

class AudioPort;
class Resource;
class ResourceManager;
class ResourcePlugin;

// Where the registration hands its plugins and resources: the resource manager, or a recorder.
class ResourcePluginSink {
public:
    ResourcePluginSink() = default;
    ResourcePluginSink(const ResourcePluginSink&) = delete;
    ResourcePluginSink& operator=(const ResourcePluginSink&) = delete;
    virtual ~ResourcePluginSink();

    // Takes ownership; null when refused.
    virtual ResourcePlugin* AddPlugin(UniquePtr<ResourcePlugin> plugin) = 0;
    virtual bool AddResource(const SharedPtr<Resource>& resource) = 0;
};

// The resource manager as a sink.
class ResourceManagerPluginSink final : public ResourcePluginSink {
public:
    explicit ResourceManagerPluginSink(ResourceManager& manager) : m_manager(manager) {}
    ResourcePlugin* AddPlugin(UniquePtr<ResourcePlugin> plugin) override;
    bool AddResource(const SharedPtr<Resource>& resource) override;

private:
    ResourceManager& m_manager;
};

// What the plugins are built over; all outlive the plugins.
struct ResourcePluginContext {
    AudioPort* audio = nullptr;
};

// One step of the registration: its profiler scope name and what it registers; no function for a
// plugin whose subsystem is not here yet.
struct ResourcePluginEntry {
    const char* name;
    void (*registration)(ResourcePluginSink& sink, const ResourcePluginContext& context);
};

// The sixteen steps in registration order.
const ResourcePluginEntry* GetResourcePluginTable(std::size_t& count);

// Runs the steps in order, each inside a profiler scope of its name; a step not built yet is
// skipped with a log line.
void RegisterResourcePlugins(ResourcePluginSink& sink, const ResourcePluginContext& context);

// The "SoundPlugins" step: the four sound definition plugins (groups, sounds, playlists, mix
// modifiers) and the two built-in mix modifiers "sound/mixer/dialog_mod" and
// "sound/mixer/announcement_mod". Without an audio port nothing is registered.
void RegisterSoundPlugins(ResourcePluginSink& sink, const ResourcePluginContext& context);

} // namespace Vant
