// AddComponentManager of the sequence's types whose registration their own directories compile.

#include "engine/vant/entity/ComponentRegistration.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "marrowlance/app/GameComponentRegistrations.h"
#include "marrowlance/entity/GameComponentManagers.h"

template bool Vant::World::AddComponentManager<Vant::GroundNavigationComponent>();
template bool Vant::World::AddComponentManager<Vant::StaticNavigationComponent>();
template bool Vant::World::AddComponentManager<Vant::AirNavigationComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TimeDamageComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ShockWaveDamageComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::AreaDamageComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TurretComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::WeaponStatComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::BurstWeaponComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::BeamWeaponComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ChargeWeaponComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::MeleeWeaponComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ProjectileAmmoComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ArtilleryAmmoComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::GrenadeAmmoComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::InstantAmmoComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::FlakAmmoComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::BombAmmoComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::LaserBeamComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::FlameBeamComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::MeleeComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ResistanceComponent>();
template bool Vant::World::AddComponentManager<Vant::HighlightComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::HealthBarComponent>();
template bool Vant::World::AddComponentManager<Vant::RegenerationComponent>();
template bool Vant::World::AddComponentManager<Vant::NodeCullerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::SwarmUnitControllerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TowerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TamskPointComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::WorldEffectComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::FogOfWarSpacesComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::FogOfWarSystemDataComponent>();
template bool Vant::World::AddComponentManager<Vant::DecalComponent>();
template bool Vant::World::AddComponentManager<Vant::DecalLinkComponent>();
template bool Vant::World::AddComponentManager<Vant::TimeOfDayComponent>();
template bool Vant::World::AddComponentManager<Vant::TimeOfDaySystemDataComponent>();
template bool Vant::World::AddComponentManager<Vant::TimeOfDayEmitterComponent>();
template bool Vant::World::AddComponentManager<Vant::TimeWarpComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ManufacturingComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::InteractiveComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::CraftingSystemDataComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::VolumeResourcesSpawnerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::VolumeResourcesPlacementComponent>();
template bool Vant::World::AddComponentManager<Vant::SpawnerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::DamageTriggerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TreasureComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::AINonWaveMovevementComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ResurrectUnitComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::BiomeModificatorComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::UniqueShadowComponent>();
template bool Vant::World::AddComponentManager<Vant::RibbonComponent>();
template bool Vant::World::AddComponentManager<Vant::TimerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TypeTargetFinderComponent>();
template bool Vant::World::AddComponentManager<Vant::MoveToTargetComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::AttackTargetComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::PlayerTargetFinderComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TerrainAffectedComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::MovementModificatorComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::PlanetComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::WeaponMovementDataComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::PlayerEnergyLevelComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::PlayerActionMapperStackComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::WorldEffectDataComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::PersistentEntityStorageComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::PlayerStorageComponent>();
template bool Vant::World::AddComponentManager<Vant::LogicTimeDelta>();
template bool Vant::World::AddComponentManager<Marrowlance::PlanetSystemDataComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::LootSystemComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::HudDialogsDataComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::CampaignStatsSystemComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TamskPointSystemDataComponent>();
