#include "marrowlance/app/GameResourcePlugins.h"

#include <initializer_list>

#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "engine/vant/entity/EcsBase.h"
#include "engine/vant/entity/World.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "marrowlance/app/CampaignDef.h"
#include "marrowlance/app/DifficultyDef.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/resource/SimpleResourcePlugin.h"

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

template <class T> void RegisterIn(Vant::World& world) {
    if (!world.GetEcs().FindComponentManager(Vant::TypeHashOf<T>()))
        world.RegisterComponentManager<T>(nullptr);
}

} // namespace

const GameDefinitionKind* GetGameDefinitionKinds(std::size_t& count) {
    count = sizeof(kGameDefinitionKinds) / sizeof(kGameDefinitionKinds[0]);
    return kGameDefinitionKinds;
}

void RegisterResourcePlugins(Vant::ResourcePluginSink& sink) {
    for (const char* name :
         {"GameplayResourcePlugin", "ResearchPlugin", "PermissionMatrixPlugin", "GameStreamingScenePlugin", "BiomeDef"})
        LogMissingPlugin(name);
    for (const char* name : {"TileDefPlugin", "TileScenePlugin", "TileTerrainPlugin", "TileablePrefabPlugin"})
        LogMissingPlugin(name);
    // The mission definition's fields belong to the mission systems, which are not built yet.
    LogMissingPlugin("MissionDef");
    AddDefinitionPlugin<CampaignDef>(sink, 2);
    sink.AddPlugin(Vant::MakeUnique<DifficultyPlugin>(Vant::GetAllocatorCore()));
    for (const char* name : {"TerrainTypePlugin", "ContainerInfo"})
        LogMissingPlugin(name);
}

void RegisterComponents(Vant::World& world) {
    Vant::ProfilerScope scope("RegisterComponents");
    RegisterIn<Vant::GroundNavigationComponent>(world);
    RegisterIn<Vant::StaticNavigationComponent>(world);
    RegisterIn<Vant::AirNavigationComponent>(world);
    RegisterIn<Marrowlance::TimeDamageComponent>(world);
    RegisterIn<Marrowlance::ShockWaveDamageComponent>(world);
    RegisterIn<Marrowlance::AreaDamageComponent>(world);
    RegisterIn<Marrowlance::TurretComponent>(world);
    RegisterIn<Marrowlance::WeaponStatComponent>(world);
    RegisterIn<Marrowlance::BurstWeaponComponent>(world);
    RegisterIn<Marrowlance::BeamWeaponComponent>(world);
    RegisterIn<Marrowlance::ChargeWeaponComponent>(world);
    RegisterIn<Marrowlance::MeleeWeaponComponent>(world);
    RegisterIn<Marrowlance::ProjectileAmmoComponent>(world);
    RegisterIn<Marrowlance::ArtilleryAmmoComponent>(world);
    RegisterIn<Marrowlance::GrenadeAmmoComponent>(world);
    RegisterIn<Marrowlance::InstantAmmoComponent>(world);
    RegisterIn<Marrowlance::FlakAmmoComponent>(world);
    RegisterIn<Marrowlance::BombAmmoComponent>(world);
    RegisterIn<Marrowlance::LaserBeamComponent>(world);
    RegisterIn<Marrowlance::FlameBeamComponent>(world);
    RegisterIn<Marrowlance::MeleeComponent>(world);
    RegisterIn<Marrowlance::ResistanceComponent>(world);
    RegisterIn<Vant::HighlightComponent>(world);
    RegisterIn<Marrowlance::HealthBarComponent>(world);
    RegisterIn<Vant::RegenerationComponent>(world);
    RegisterIn<Vant::NodeCullerComponent>(world);
    RegisterIn<Marrowlance::SwarmUnitControllerComponent>(world);
    RegisterIn<Marrowlance::TowerComponent>(world);
    RegisterIn<Marrowlance::TamskPointComponent>(world);
    RegisterIn<Marrowlance::WorldEffectComponent>(world);
    RegisterIn<Marrowlance::FogOfWarSpacesComponent>(world);
    RegisterIn<Marrowlance::FogOfWarSystemDataComponent>(world);
    RegisterIn<Vant::DecalComponent>(world);
    RegisterIn<Vant::DecalLinkComponent>(world);
    RegisterIn<Vant::TimeOfDayComponent>(world);
    RegisterIn<Vant::TimeOfDaySystemDataComponent>(world);
    RegisterIn<Vant::TimeOfDayEmitterComponent>(world);
    RegisterIn<Vant::TimeWarpComponent>(world);
    RegisterIn<Marrowlance::ManufacturingComponent>(world);
    RegisterIn<Marrowlance::InteractiveComponent>(world);
    RegisterIn<Marrowlance::CraftingSystemDataComponent>(world);
    RegisterIn<Marrowlance::VolumeResourcesSpawnerComponent>(world);
    RegisterIn<Marrowlance::VolumeResourcesPlacementComponent>(world);
    RegisterIn<Vant::SpawnerComponent>(world);
    RegisterIn<Marrowlance::DamageTriggerComponent>(world);
    RegisterIn<Marrowlance::TreasureComponent>(world);
    RegisterIn<Marrowlance::AINonWaveMovevementComponent>(world);
    RegisterIn<Marrowlance::ResurrectUnitComponent>(world);
    RegisterIn<Marrowlance::BiomeModificatorComponent>(world);
    RegisterIn<Marrowlance::UniqueShadowComponent>(world);
    RegisterIn<Vant::RibbonComponent>(world);
    RegisterIn<Vant::TimerComponent>(world);
    RegisterIn<Marrowlance::TypeTargetFinderComponent>(world);
    RegisterIn<Vant::MoveToTargetComponent>(world);
    RegisterIn<Marrowlance::AttackTargetComponent>(world);
    RegisterIn<Marrowlance::PlayerTargetFinderComponent>(world);
    RegisterIn<Marrowlance::TerrainAffectedComponent>(world);
    RegisterIn<Marrowlance::MovementModificatorComponent>(world);
    RegisterIn<Marrowlance::PlanetComponent>(world);
    RegisterIn<Marrowlance::WeaponMovementDataComponent>(world);
    RegisterIn<Marrowlance::PlayerEnergyLevelComponent>(world);
    RegisterIn<Marrowlance::PlayerActionMapperStackComponent>(world);
    RegisterIn<Marrowlance::WorldEffectDataComponent>(world);
    RegisterIn<Marrowlance::PersistentEntityStorageComponent>(world);
    RegisterIn<Marrowlance::PlayerStorageComponent>(world);
    RegisterIn<Vant::LogicTimeDelta>(world);
    RegisterIn<Marrowlance::PlanetSystemDataComponent>(world);
    RegisterIn<Marrowlance::LootSystemComponent>(world);
    RegisterIn<Marrowlance::HudDialogsDataComponent>(world);
    RegisterIn<Marrowlance::CampaignStatsSystemComponent>(world);
    RegisterIn<Marrowlance::TamskPointSystemDataComponent>(world);
}

} // namespace Marrowlance
