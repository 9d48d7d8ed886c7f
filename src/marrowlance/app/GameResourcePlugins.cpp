#include "marrowlance/app/GameResourcePlugins.h"

#include <initializer_list>

#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "marrowlance/app/CampaignDef.h"
#include "marrowlance/app/DifficultyDef.h"
#include "marrowlance/entity/loot/ContainerInfo.h"
#include "marrowlance/entity/mission/BiomeDef.h"
#include "marrowlance/entity/mission/MissionDef.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/resource/SimpleResourcePlugin.h"
#include "vuz/vant/serialization/SerializerTemplates.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace Marrowlance {

namespace {

constexpr const char* kGamePluginsLocation = "marrowlance/app/GameResourcePlugins";

// One resource per file of one extension, read as text; files of the dependencies go first.
template <class T> class GameDefinitionPlugin final : public Vant::SimpleResourcePlugin<T> {
public:
    GameDefinitionPlugin(const char* extension, std::initializer_list<const char*> dependencies)
        : Vant::SimpleResourcePlugin<T>({}, Vant::SimpleResourcePlugin<T>::kDefaultFlags) {
        this->RegisterExtension(extension, dependencies);
    }

protected:
    // The definition's record is made on first use, so a file read before the type registrations
    // still finds its fields.
    bool Read(T& resource, Vant::SeekableStream& stream, Vant::UtfStringView) override {
        Vant::TextSerializer serializer(stream, Vant::Serializer::kReading);
        return serializer.Serialize(&resource);
    }
};

const GameDefinitionKind kGameDefinitionKinds[] = {
    {"BiomeDef", "biome", {"ent", "material"}},
    {"MissionDef", "mission", {nullptr, nullptr}},
    {"CampaignDef", "campaign", {nullptr, nullptr}},
    {"ContainerInfo", "container", {"ent", nullptr}},
};

template <class T> void AddDefinitionPlugin(Vant::ResourcePluginSink& sink, std::size_t row) {
    const GameDefinitionKind& kind = kGameDefinitionKinds[row];
    std::initializer_list<const char*> none = {};
    std::initializer_list<const char*> one = {kind.dependencies[0]};
    std::initializer_list<const char*> two = {kind.dependencies[0], kind.dependencies[1]};
    const std::initializer_list<const char*>& dependencies =
        kind.dependencies[1] ? two : (kind.dependencies[0] ? one : none);
    sink.AddPlugin(Vant::MakeUnique<GameDefinitionPlugin<T>>(Vant::GetAllocatorCore(), kind.extension, dependencies));
}

void LogMissingPlugin(const char* name) {
    Vant::Log(("[DEBUG] resource plugin not built yet, skipped: " + Vant::UtfString(name)).c_str(),
              kGamePluginsLocation);
}

} // namespace

const GameDefinitionKind* GetGameDefinitionKinds(std::size_t& count) {
    count = sizeof(kGameDefinitionKinds) / sizeof(kGameDefinitionKinds[0]);
    return kGameDefinitionKinds;
}

void RegisterResourcePlugins(Vant::ResourcePluginSink& sink) {
    for (const char* name :
         {"GameplayResourcePlugin", "ResearchPlugin", "PermissionMatrixPlugin", "GameStreamingScenePlugin"})
        LogMissingPlugin(name);
    AddDefinitionPlugin<BiomeDef>(sink, 0);
    for (const char* name : {"TileDefPlugin", "TileScenePlugin", "TileTerrainPlugin", "TileablePrefabPlugin"})
        LogMissingPlugin(name);
    AddDefinitionPlugin<MissionDef>(sink, 1);
    AddDefinitionPlugin<CampaignDef>(sink, 2);
    sink.AddPlugin(Vant::MakeUnique<DifficultyPlugin>(Vant::GetAllocatorCore()));
    LogMissingPlugin("TerrainTypePlugin");
    AddDefinitionPlugin<ContainerInfo>(sink, 3);
}

} // namespace Marrowlance
