#pragma once

namespace Vant {
class TypeRegistry;
} // namespace Vant

namespace Marrowlance {

// Registers every entity event record of the game in `registry`. The process registry gets them
// from start-up registrations, one per record; this is for registries of one's own.
void RegisterGameEventRecords(Vant::TypeRegistry& registry);

} // namespace Marrowlance

// The game's event types with queues on the entity bus, which the entity event queue registry
// creates for each world up front. Expand with a macro taking the qualified class name.
#define MARROWLANCE_ENTITY_EVENT_TYPES(X)                                                                              \
    X(Marrowlance::ActivateBuildingEvent)                                                                              \
    X(Marrowlance::ActivateEquipmentSlotRequest)                                                                       \
    X(Marrowlance::ActivateItemRequest)                                                                                \
    X(Marrowlance::ActivateOnceEquipmentSlotRequest)                                                                   \
    X(Marrowlance::ActivateOnceItemRequest)                                                                            \
    X(Marrowlance::ActivateResourceBuildingEvent)                                                                      \
    X(Marrowlance::AddAccelerationModifierRequest)                                                                     \
    X(Marrowlance::AddMaxSpeedModifierRequest)                                                                         \
    X(Marrowlance::AddedToResearchEvent)                                                                               \
    X(Marrowlance::AmmoRemoveRequest)                                                                                  \
    X(Marrowlance::BuildingBuildEvent)                                                                                 \
    X(Marrowlance::BuildingModifiedEvent)                                                                              \
    X(Marrowlance::BuildingOverrideEvent)                                                                              \
    X(Marrowlance::BuildingPowerOffEvent)                                                                              \
    X(Marrowlance::BuildingPoweredEvent)                                                                               \
    X(Marrowlance::BuildingRemovedEvent)                                                                               \
    X(Marrowlance::BuildingResourceGrantedEvent)                                                                       \
    X(Marrowlance::BuildingResourceMissingEvent)                                                                       \
    X(Marrowlance::BuildingSellEvent)                                                                                  \
    X(Marrowlance::BuildingStartEvent)                                                                                 \
    X(Marrowlance::BuildingUpgradeRequest)                                                                             \
    X(Marrowlance::DamageEvent)                                                                                        \
    X(Marrowlance::DamageRequest)                                                                                      \
    X(Marrowlance::DeactivateBuildingEvent)                                                                            \
    X(Marrowlance::DeactivateEquipmentRequest)                                                                         \
    X(Marrowlance::DeactivateItemRequest)                                                                              \
    X(Marrowlance::DeactivateResourceBuildingEvent)                                                                    \
    X(Marrowlance::DisableBuildModeRequest)                                                                            \
    X(Marrowlance::EnableBuildModeRequest)                                                                             \
    X(Marrowlance::EnterBuildMenuEvent)                                                                                \
    X(Marrowlance::EntityKilledEvent)                                                                                  \
    X(Marrowlance::EquipItemEvent)                                                                                     \
    X(Marrowlance::EquipItemRequest)                                                                                   \
    X(Marrowlance::EquipmentChangeRequest)                                                                             \
    X(Marrowlance::EquipmentChangeRequestFailedEvent)                                                                  \
    X(Marrowlance::EquipmentSlotChangedEvent)                                                                          \
    X(Marrowlance::InventoryVisibleChangedEvent)                                                                       \
    X(Marrowlance::JoinBaseUnitToGroupEvent)                                                                           \
    X(Marrowlance::LifestealEvent)                                                                                     \
    X(Marrowlance::MissionEndEvent)                                                                                    \
    X(Marrowlance::MissionFlowActivatedEvent)                                                                          \
    X(Marrowlance::MissionFlowDeactivatedEvent)                                                                        \
    X(Marrowlance::MissionStatusChangedEvent)                                                                          \
    X(Marrowlance::NewAwardEvent)                                                                                      \
    X(Marrowlance::PlayTimeoutSoundRequest)                                                                            \
    X(Marrowlance::PlayerControlledEntityChangeEvent)                                                                  \
    X(Marrowlance::PlayerDiedEvent)                                                                                    \
    X(Marrowlance::RecalculateModifiersEvent)                                                                          \
    X(Marrowlance::RemoveAccelerationModifierRequest)                                                                  \
    X(Marrowlance::RemoveBaseUnitFromGroupEvent)                                                                       \
    X(Marrowlance::RemoveMaxSpeedModifierRequest)                                                                      \
    X(Marrowlance::ResearchUnlockedEvent)                                                                              \
    X(Marrowlance::ResetWanderTimerEvent)                                                                              \
    X(Marrowlance::ResouceResetEvent)                                                                                  \
    X(Marrowlance::ResourceChangeEvent)                                                                                \
    X(Marrowlance::ResourceClaimedEvent)                                                                               \
    X(Marrowlance::ResourceDiscoveredEvent)                                                                            \
    X(Marrowlance::ResourceMissingEvent)                                                                               \
    X(Marrowlance::ResourceObtainedEvent)                                                                              \
    X(Marrowlance::RespawnEndedEvent)                                                                                  \
    X(Marrowlance::RespawnFailedEvent)                                                                                 \
    X(Marrowlance::SetBaseAccelerationdRequest)                                                                        \
    X(Marrowlance::SetBaseMaxSpeedRequest)                                                                             \
    X(Marrowlance::SetBaseMovementDataRequest)                                                                         \
    X(Marrowlance::ShowPopContentRequest)                                                                              \
    X(Marrowlance::ShowPopValueRequest)                                                                                \
    X(Marrowlance::SpecialBuildingActionRequest)                                                                       \
    X(Marrowlance::StartMeleeAttackRequest)                                                                            \
    X(Marrowlance::StopMeleeAttackRequest)                                                                             \
    X(Marrowlance::TamskMapVisibleChangedEvent)                                                                        \
    X(Marrowlance::TamskPointActiveChangeRequest)                                                                      \
    X(Marrowlance::TamskTeleportEndEvent)                                                                              \
    X(Marrowlance::TamskTeleportStartEvent)                                                                            \
    X(Marrowlance::TeleportEntityRequest)                                                                              \
    X(Marrowlance::TeleportEntityToPosRequest)                                                                         \
    X(Marrowlance::UnequipItemRequest)                                                                                 \
    X(Marrowlance::UnequipedItemEvent)                                                                                 \
    X(Marrowlance::UnitPlayerDamageEvent)
