#include "engine/vant/app/framework/ResourcePluginTable.h"

#include <iterator>
#include <utility>

#include "engine/vant/app/framework/SoundDefPlugin.h"
#include "engine/vant/app/framework/SoundResources.h"
#include "engine/vant/app/framework/port/SoundDefinitionPort.h"
#include "engine/vant/entity/EntityBlueprintResourcePlugin.h"
#include "engine/vant/entity/lifetime/LifetimePostprocess.h"
#include "engine/vant/script/lua/LuaPlugin.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Vant {
namespace {

constexpr const char* kPluginTableLocation = "engine/vant/app/framework/Framework";

void RegisterLuaPluginStep(ResourcePluginSink& sink, const ResourcePluginContext&) {
    sink.AddPlugin(MakeUnique<LuaPlugin>(GetAllocatorCore()));
}

void RegisterEntityBlueprintPluginStep(ResourcePluginSink& sink, const ResourcePluginContext&) {
    auto plugin = MakeUnique<EntityBlueprintResourcePlugin>(GetAllocatorCore());
    plugin->AddListener(&LifetimePostprocess::GetInstance());
    // The effect description fix comes with the effects.
    Log("[DEBUG] EntityBlueprintResourcePlugin: EffectDescPostprocess not built yet", kPluginTableLocation);
    sink.AddPlugin(std::move(plugin));
}

void AddBuiltInMixModifier(ResourcePluginSink& sink, const char* name,
                           std::initializer_list<std::pair<const char*, float>> busVolumes) {
    auto resource = MakeShared<SoundMixModifierResource>(GetAllocatorCore(), UtfStringView(name));
    resource->m_definition = MakeShared<SoundMixModifierData>(GetAllocatorCore());
    resource->m_definition->m_name = name;
    for (const auto& bus : busVolumes)
        resource->m_definition->SetBusVolume(bus.first, bus.second);
    sink.AddResource(resource);
}

constexpr ResourcePluginEntry kResourcePluginEntries[] = {
    {"PhysxMeshPlugin", nullptr},
    {"MeshPlugin", nullptr},
    {"SkeletonPlugin", nullptr},
    {"LuaPlugin", &RegisterLuaPluginStep},
    {"TexturePlugin", nullptr},
    {"GpuProgramPlugin", nullptr},
    {"MaterialPlugin", nullptr},
    {"ParticlePlugin", nullptr},
    {"FontPlugin", nullptr},
    {"AnimationGraphPlugin", nullptr},
    {"SoundPlugins", &RegisterSoundPlugins},
    {"EntityBlueprintResourcePlugin", &RegisterEntityBlueprintPluginStep},
    {"LocalizationPlugin", nullptr},
    {"GuiPlugin", nullptr},
    {"MouseCursorPlugin", nullptr},
    {"ActionMapPlugin", nullptr},
};

} // namespace

ResourcePluginSink::~ResourcePluginSink() = default;

ResourcePlugin* ResourceManagerPluginSink::AddPlugin(UniquePtr<ResourcePlugin> plugin) {
    return m_manager.AddPlugin(std::move(plugin));
}

bool ResourceManagerPluginSink::AddResource(const SharedPtr<Resource>& resource) {
    return m_manager.AddResource(resource);
}

const ResourcePluginEntry* GetResourcePluginTable(std::size_t& count) {
    count = std::size(kResourcePluginEntries);
    return kResourcePluginEntries;
}

void RegisterResourcePlugins(ResourcePluginSink& sink, const ResourcePluginContext& context) {
    for (const ResourcePluginEntry& entry : kResourcePluginEntries) {
        ProfilerScope scope(entry.name);
        if (!entry.registration) {
            Log((UtfString("[DEBUG] resource plugin not built yet, skipped: ") + entry.name).c_str(),
                kPluginTableLocation);
            continue;
        }
        entry.registration(sink, context);
    }
}

void RegisterSoundPlugins(ResourcePluginSink& sink, const ResourcePluginContext& context) {
    if (!context.audio)
        return;
    AudioPort& audio = *context.audio;
    // The sound metadata plugin comes with the audio engine.
    Log("[DEBUG] SoundMetadataPlugin not built yet, skipped", kPluginTableLocation);
    AllocatorCore* core = GetAllocatorCore();
    sink.AddPlugin(MakeUnique<SoundDefPlugin<SoundGroupResource>>(core, "groups", "group", audio));
    sink.AddPlugin(MakeUnique<SoundDefPlugin<SoundDefResource>>(core, "ess", "sound", audio));
    sink.AddPlugin(MakeUnique<SoundDefPlugin<MusicPlaylist>>(core, "playlist", "playlist", audio));
    sink.AddPlugin(MakeUnique<SoundDefPlugin<SoundMixModifierResource>>(core, "mixmod", "mixer_modifier", audio));
    AddBuiltInMixModifier(sink, "sound/mixer/dialog_mod",
                          {{"sfx_submix", 0.5f}, {"music_submix", 0.5f}, {"announcement_submix", 0.0f}});
    AddBuiltInMixModifier(sink, "sound/mixer/announcement_mod", {{"sfx_submix", 0.5f}, {"music_submix", 0.5f}});
}

} // namespace Vant
