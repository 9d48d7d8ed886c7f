#include "marrowlance/app/GameComponentSequence.h"

#include <algorithm>
#include <string>

#include "engine/vant/entity/ComponentIdRegistry.h"
#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/EcsBase.h"
#include "engine/vant/entity/World.h"
#include "marrowlance/app/GameComponentModules.h"
#include "marrowlance/app/GameComponentRegistrations.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Marrowlance {

namespace {

constexpr const char* kGameComponentSequenceLocation = "marrowlance/app/GameComponentSequence";

} // namespace

void RegisterComponents(Vant::World& world) {
    Vant::ProfilerScope scope("RegisterComponents");
    // In the game's order; each module function adds its run of consecutive types in place.
    world.AddComponentManager<Vant::IsVisibleComponent>();                        // 1
    world.AddComponentManager<Vant::ActivableComponent>();                        // 2
    world.AddComponentManager<Vant::IsActiveComponent>();                         // 3
    world.AddComponentManager<Vant::NavMeshMovementComponent>();                  // 4
    world.AddComponentManager<Vant::GroundNavigationComponent>();                 // 5
    world.AddComponentManager<Vant::StaticNavigationComponent>();                 // 6
    world.AddComponentManager<Vant::AirNavigationComponent>();                    // 7
    world.AddComponentManager<Vant::GridCullerComponent>();                       // 8
    world.AddComponentManager<Marrowlance::MechComponent>();                      // 9
    world.AddComponentManager<Marrowlance::PlayerAccountComponent>();             // 10
    world.AddComponentManager<Marrowlance::TimeDamageComponent>();                // 11
    world.AddComponentManager<Marrowlance::ShockWaveDamageComponent>();           // 12
    world.AddComponentManager<Marrowlance::AreaDamageComponent>();                // 13
    world.AddComponentManager<Marrowlance::TurretComponent>();                    // 14
    world.AddComponentManager<Marrowlance::WeaponItemComponent>();                // 15
    world.AddComponentManager<Marrowlance::WeaponStatComponent>();                // 16
    world.AddComponentManager<Marrowlance::WeaponModComponent>();                 // 17
    world.AddComponentManager<Marrowlance::BurstWeaponComponent>();               // 18
    world.AddComponentManager<Marrowlance::BeamWeaponComponent>();                // 19
    world.AddComponentManager<Marrowlance::ChargeWeaponComponent>();              // 20
    world.AddComponentManager<Marrowlance::MeleeWeaponComponent>();               // 21
    world.AddComponentManager<Marrowlance::ProjectileAmmoComponent>();            // 22
    world.AddComponentManager<Marrowlance::ArtilleryAmmoComponent>();             // 23
    world.AddComponentManager<Marrowlance::GrenadeAmmoComponent>();               // 24
    world.AddComponentManager<Marrowlance::InstantAmmoComponent>();               // 25
    world.AddComponentManager<Marrowlance::FlakAmmoComponent>();                  // 26
    world.AddComponentManager<Marrowlance::BombAmmoComponent>();                  // 27
    world.AddComponentManager<Marrowlance::LaserBeamComponent>();                 // 28
    world.AddComponentManager<Marrowlance::FlameBeamComponent>();                 // 29
    world.AddComponentManager<Marrowlance::MeleeComponent>();                     // 30
    world.AddComponentManager<Vant::HealthComponent>();                           // 31
    world.AddComponentManager<Marrowlance::ResistanceComponent>();                // 32
    world.AddComponentManager<Vant::HighlightComponent>();                        // 33
    world.AddComponentManager<Marrowlance::HealthBarComponent>();                 // 34
    world.AddComponentManager<Vant::RegenerationComponent>();                     // 35
    world.AddComponentManager<Vant::NodeCullerComponent>();                       // 36
    world.AddComponentManager<Marrowlance::NeutralUnitComponent>();               // 37
    world.AddComponentManager<Marrowlance::EggComponent>();                       // 38
    world.AddComponentManager<Marrowlance::SwarmUnitControllerComponent>();       // 39
    world.AddComponentManager<Marrowlance::TowerComponent>();                     // 40
    world.AddComponentManager<Marrowlance::EquipmentComponent>();                 // 41
    world.AddComponentManager<Marrowlance::TamskPointComponent>();                // 42
    world.AddComponentManager<Marrowlance::DestructionLevelComponent>();          // 43
    world.AddComponentManager<Marrowlance::DestructionLevelEnablerComponent>();   // 44
    world.AddComponentManager<Vant::TreeComponent>();                             // 45
    world.AddComponentManager<Marrowlance::MinimapItemComponent>();               // 46
    world.AddComponentManager<Marrowlance::SelectableComponent>();                // 47
    world.AddComponentManager<Marrowlance::TornadoComponent>();                   // 48
    world.AddComponentManager<Marrowlance::WorldEffectComponent>();               // 49
    world.AddComponentManager<Marrowlance::FogOfWarRevealerComponent>();          // 50
    world.AddComponentManager<Marrowlance::FogOfWarSpacesComponent>();            // 51
    world.AddComponentManager<Marrowlance::FogOfWarSystemDataComponent>();        // 52
    world.AddComponentManager<Vant::DecalComponent>();                            // 53
    world.AddComponentManager<Vant::DecalLinkComponent>();                        // 54
    world.AddComponentManager<Vant::TimeOfDayComponent>();                        // 55
    world.AddComponentManager<Vant::TimeOfDaySystemDataComponent>();              // 56
    world.AddComponentManager<Vant::TimeOfDayEmitterComponent>();                 // 57
    world.AddComponentManager<Vant::TimeWarpComponent>();                         // 58
    world.AddComponentManager<Marrowlance::LootComponent>();                      // 59
    world.AddComponentManager<Marrowlance::CostComponent>();                      // 60
    world.AddComponentManager<Marrowlance::ManufacturingComponent>();             // 61
    world.AddComponentManager<Marrowlance::InteractiveComponent>();               // 62
    world.AddComponentManager<Marrowlance::InteractiveResourceComponent>();       // 63
    world.AddComponentManager<Marrowlance::ResourceManufactureHolderComponent>(); // 64
    world.AddComponentManager<Marrowlance::ItemManufactureHolderComponent>();     // 65
    world.AddComponentManager<Marrowlance::CraftingSystemDataComponent>();        // 66
    world.AddComponentManager<Vant::PlayerReferenceComponent>();                  // 67
    world.AddComponentManager<Marrowlance::VolumeResourcesSpawnerComponent>();    // 68
    world.AddComponentManager<Marrowlance::VolumeResourcesPlacementComponent>();  // 69
    world.AddComponentManager<Vant::SpawnerComponent>();                          // 70
    world.AddComponentManager<Marrowlance::DisplayRadiusComponent>();             // 71
    world.AddComponentManager<Marrowlance::RadarComponent>();                     // 72
    world.AddComponentManager<Marrowlance::GuiTimerComponent>();                  // 73
    world.AddComponentManager<Marrowlance::DamageTriggerComponent>();             // 74
    world.AddComponentManager<Marrowlance::TreasureComponent>();                  // 75
    world.AddComponentManager<Marrowlance::AdaptiveMusicComponent>();             // 76
    world.AddComponentManager<Vant::StateMachineComponent>();                     // 77
    world.AddComponentManager<Marrowlance::NotAggressiveStateComponent>();        // 78
    world.AddComponentManager<Marrowlance::WanderStateComponent>();               // 79
    world.AddComponentManager<Marrowlance::AINonWaveMovevementComponent>();       // 80
    world.AddComponentManager<Marrowlance::AggressiveStateComponent>();           // 81
    world.AddComponentManager<Marrowlance::DeadStateComponent>();                 // 82
    world.AddComponentManager<Marrowlance::StunComponent>();                      // 83
    world.AddComponentManager<Marrowlance::StunDataComponent>();                  // 84
    world.AddComponentManager<Marrowlance::CanoptrixComponent>();                 // 85
    world.AddComponentManager<Marrowlance::ResurrectUnitComponent>();             // 86
    world.AddComponentManager<Marrowlance::BiomeModificatorComponent>();          // 87
    world.AddComponentManager<Marrowlance::IsAliveCheckerComponent>();            // 88
    world.AddComponentManager<Marrowlance::ShieldComponent>();                    // 89
    world.AddComponentManager<Marrowlance::HealthLinkComponent>();                // 90
    world.AddComponentManager<Marrowlance::ShieldHighlightComponent>();           // 91
    world.AddComponentManager<Marrowlance::UniqueShadowComponent>();              // 92
    world.AddComponentManager<Vant::RibbonComponent>();                           // 93
    world.AddComponentManager<Marrowlance::MissionSystemComponent>();             // 94
    Marrowlance::RegisterUnitSpawnerComponents(world);                            // 95-98
    Marrowlance::RegisterWaveSpawningComponents(world);                           // 99-100
    Marrowlance::RegisterUnitAiComponents(world);                                 // 101-103
    Marrowlance::RegisterEffectComponents(world);                                 // 104-104
    Marrowlance::RegisterDiscoveryComponents(world);                              // 105-108
    Marrowlance::RegisterStealthComponents(world);                                // 109-110
    Marrowlance::RegisterHiderComponents(world);                                  // 111-111
    Marrowlance::RegisterBuildingComponents(world);                               // 112-114
    Marrowlance::RegisterInventoryComponents(world);                              // 115-118
    Marrowlance::RegisterCampaignFlowComponents(world);                           // 119-119
    Marrowlance::RegisterDebrisComponents(world);                                 // 120-120
    Marrowlance::RegisterResearchComponents(world);                               // 121-121
    Vant::RegisterObjectiveComponents(world);                                     // 122-123
    Marrowlance::RegisterResourceEconomyComponents(world);                        // 124-133
    Marrowlance::RegisterLootContainerComponents(world);                          // 134-134
    Vant::RegisterFireComponents(world);                                          // 135-136
    Vant::RegisterWaterComponents(world);                                         // 137-138
    Vant::RegisterVegetationComponents(world);                                    // 139-143
    Vant::RegisterWindComponents(world);                                          // 144-146
    world.AddComponentManager<Vant::TimerComponent>();                            // 147
    world.AddComponentManager<Marrowlance::TargetFinderComponent>();              // 148
    world.AddComponentManager<Marrowlance::TypeTargetFinderComponent>();          // 149
    world.AddComponentManager<Vant::TargetComponent>();                           // 150
    world.AddComponentManager<Vant::SimpleMoveToTargetComponent>();               // 151
    world.AddComponentManager<Vant::MoveToTargetComponent>();                     // 152
    world.AddComponentManager<Marrowlance::AttackTargetComponent>();              // 153
    Vant::RegisterRotateToTargetComponents(world);                                // 154-155
    world.AddComponentManager<Marrowlance::ChargeTargetCheckerComponent>();       // 156
    world.AddComponentManager<Marrowlance::ChargeTargetFinderComponent>();        // 157
    world.AddComponentManager<Marrowlance::PlayerTargetFinderComponent>();        // 158
    world.AddComponentManager<Marrowlance::DashTargetFinderComponent>();          // 159
    world.AddComponentManager<Marrowlance::CheckTargetDistanceComponent>();       // 160
    world.AddComponentManager<Marrowlance::RotateTargetCheckerComponent>();       // 161
    world.AddComponentManager<Marrowlance::GridMarkerComponent>();                // 162
    world.AddComponentManager<Marrowlance::TerrainAffectedComponent>();           // 163
    world.AddComponentManager<Marrowlance::MovementDataComponent>();              // 164
    world.AddComponentManager<Marrowlance::MovementModificatorComponent>();       // 165
    world.AddComponentManager<Marrowlance::MovementDatabaseUpdateComponent>();    // 166
    world.AddComponentManager<Marrowlance::ItemStatComponent>();                  // 167
    world.AddComponentManager<Marrowlance::PlanetComponent>();                    // 168
    world.AddComponentManager<Marrowlance::SpecialMovementDataComponent>();       // 169
    world.AddComponentManager<Marrowlance::WeaponMovementDataComponent>();        // 170
    world.AddComponentManager<Marrowlance::PlayerEnergyLevelComponent>();         // 171
    world.AddComponentManager<Marrowlance::PlayerActionMapperStackComponent>();   // 172
    world.AddComponentManager<Marrowlance::WorldEffectDataComponent>();           // 173
    world.AddComponentManager<Marrowlance::PersistentEntityStorageComponent>();   // 174
    world.AddComponentManager<Marrowlance::PlayerStorageComponent>();             // 175
    world.AddComponentManager<Vant::LogicTimeDelta>();                            // 176
    world.AddComponentManager<Marrowlance::PlanetSystemDataComponent>();          // 177
    world.AddComponentManager<Marrowlance::LootSystemComponent>();                // 178
    world.AddComponentManager<Marrowlance::HudQuestDataComponent>();              // 179
    world.AddComponentManager<Marrowlance::HudDialogsDataComponent>();            // 180
    world.AddComponentManager<Marrowlance::CampaignFlowComponent>();              // again: registered at 119
    world.AddComponentManager<Marrowlance::CampaignStatsSystemComponent>();       // 181
    world.AddComponentManager<Marrowlance::ResearchSystemDataComponent>();        // again: registered at 121
    world.AddComponentManager<Marrowlance::TamskPointSystemDataComponent>();      // 182
    Marrowlance::RegisterEntityModifierComponents(world);                         // 183-184
    CheckComponentIdBudget(world);
}

std::uint32_t CheckComponentIdBudget(const Vant::World& world) {
    const Vant::ComponentIdRegistry& ids = world.GetEcs().GetComponentIdRegistry();
    // Descriptions that are stored types of their own in a snapshot, each counted once.
    Vant::Vector<std::uint32_t> descriptions;
    for (const Vant::ComponentSerializer::Entry& entry : world.GetComponentSerializer().GetEntries()) {
        if (!entry.registerInStore || entry.componentId < 0)
            continue;
        const auto stored = static_cast<std::uint32_t>(entry.typeHash);
        if (ids.FindId(entry.typeHash) != Vant::ComponentIdRegistry::kNoId)
            continue;
        if (std::find(descriptions.begin(), descriptions.end(), stored) == descriptions.end())
            descriptions.push_back(stored);
    }
    const std::uint32_t needed = ids.GetNextId() + static_cast<std::uint32_t>(descriptions.size());
    if (needed > Vant::ComponentMask::kBitCount && Vant::IsLoggingEnabled()) {
        const std::string message = "ERROR: the world needs " + std::to_string(needed) + " component ids (" +
                                    std::to_string(ids.GetNextId()) + " types, " + std::to_string(descriptions.size()) +
                                    " descriptions in saves) where a store holds 256; saving it will fail.";
        Vant::Log(message.c_str(), kGameComponentSequenceLocation);
    }
    return needed;
}

} // namespace Marrowlance
