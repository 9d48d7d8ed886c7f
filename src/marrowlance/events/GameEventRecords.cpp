#include "marrowlance/events/GameEventRecords.h"

#include "engine/vant/entity/event/EntityEventRegistration.h"
#include "engine/vant/entity/team/TeamId.h"
#include "marrowlance/events/ActivateBuildingEvent.h"
#include "marrowlance/events/ActivateEquipmentSlotRequest.h"
#include "marrowlance/events/ActivateItemEvent.h"
#include "marrowlance/events/ActivateItemRequest.h"
#include "marrowlance/events/ActivateOnceEquipmentSlotRequest.h"
#include "marrowlance/events/ActivateOnceItemRequest.h"
#include "marrowlance/events/ActivateResourceBuildingEvent.h"
#include "marrowlance/events/AddAccelerationModifierRequest.h"
#include "marrowlance/events/AddMaxSpeedModifierRequest.h"
#include "marrowlance/events/AddedToResearchEvent.h"
#include "marrowlance/events/AmmoRemoveRequest.h"
#include "marrowlance/events/BuildingBuildEvent.h"
#include "marrowlance/events/BuildingModifiedEvent.h"
#include "marrowlance/events/BuildingOperateStatusRequest.h"
#include "marrowlance/events/BuildingOverrideEvent.h"
#include "marrowlance/events/BuildingPowerOffEvent.h"
#include "marrowlance/events/BuildingPoweredEvent.h"
#include "marrowlance/events/BuildingRemovedEvent.h"
#include "marrowlance/events/BuildingResourceGrantedEvent.h"
#include "marrowlance/events/BuildingResourceMissingEvent.h"
#include "marrowlance/events/BuildingSellEndEvent.h"
#include "marrowlance/events/BuildingSellEvent.h"
#include "marrowlance/events/BuildingStartEvent.h"
#include "marrowlance/events/BuildingUpgradeRequest.h"
#include "marrowlance/events/ChangeSubSlotRequest.h"
#include "marrowlance/events/DamageEvent.h"
#include "marrowlance/events/DamageRequest.h"
#include "marrowlance/events/DamageResistedEvent.h"
#include "marrowlance/events/DeactivateBuildingEvent.h"
#include "marrowlance/events/DeactivateEquipmentRequest.h"
#include "marrowlance/events/DeactivateEquipmentSlotRequest.h"
#include "marrowlance/events/DeactivateItemEvent.h"
#include "marrowlance/events/DeactivateItemRequest.h"
#include "marrowlance/events/DeactivateResourceBuildingEvent.h"
#include "marrowlance/events/DisableBuildModeRequest.h"
#include "marrowlance/events/EnableBuildModeRequest.h"
#include "marrowlance/events/EnterBuildMenuEvent.h"
#include "marrowlance/events/EntityKilledEvent.h"
#include "marrowlance/events/EquipItemEvent.h"
#include "marrowlance/events/EquipItemRequest.h"
#include "marrowlance/events/EquipmentChangeRequest.h"
#include "marrowlance/events/EquipmentChangeRequestFailedEvent.h"
#include "marrowlance/events/EquipmentSlotChangedEvent.h"
#include "marrowlance/events/InventoryItemCreatedEvent.h"
#include "marrowlance/events/InventoryVisibleChangedEvent.h"
#include "marrowlance/events/ItemEquippedEvent.h"
#include "marrowlance/events/ItemUnequippedEvent.h"
#include "marrowlance/events/JoinBaseUnitToGroupEvent.h"
#include "marrowlance/events/LifestealEvent.h"
#include "marrowlance/events/MissionEndEvent.h"
#include "marrowlance/events/MissionFlowActivatedEvent.h"
#include "marrowlance/events/MissionFlowDeactivatedEvent.h"
#include "marrowlance/events/MissionStatusChangedEvent.h"
#include "marrowlance/events/NewAwardEvent.h"
#include "marrowlance/events/NextSubSlotRequest.h"
#include "marrowlance/events/PlayTimeoutSoundRequest.h"
#include "marrowlance/events/PlayerControlledEntityChangeEvent.h"
#include "marrowlance/events/PlayerDiedEvent.h"
#include "marrowlance/events/PreviousSubSlotRequest.h"
#include "marrowlance/events/RecalculateModifiersEvent.h"
#include "marrowlance/events/RemoveAccelerationModifierRequest.h"
#include "marrowlance/events/RemoveBaseUnitFromGroupEvent.h"
#include "marrowlance/events/RemoveMaxSpeedModifierRequest.h"
#include "marrowlance/events/ResearchUnlockedEvent.h"
#include "marrowlance/events/ResetWanderTimerEvent.h"
#include "marrowlance/events/ResouceResetEvent.h"
#include "marrowlance/events/ResourceChangeEvent.h"
#include "marrowlance/events/ResourceClaimedEvent.h"
#include "marrowlance/events/ResourceDiscoveredEvent.h"
#include "marrowlance/events/ResourceMissingEvent.h"
#include "marrowlance/events/ResourceObtainedEvent.h"
#include "marrowlance/events/RespawnEndedEvent.h"
#include "marrowlance/events/RespawnFailedEvent.h"
#include "marrowlance/events/SetBaseAccelerationdRequest.h"
#include "marrowlance/events/SetBaseMaxSpeedRequest.h"
#include "marrowlance/events/SetBaseMovementDataRequest.h"
#include "marrowlance/events/ShootingEmptyStartWeaponEvent.h"
#include "marrowlance/events/ShootingEmptyStopWeaponEvent.h"
#include "marrowlance/events/ShootingStartWeaponEvent.h"
#include "marrowlance/events/ShootingStopWeaponEvent.h"
#include "marrowlance/events/ShowPopContentRequest.h"
#include "marrowlance/events/ShowPopValueRequest.h"
#include "marrowlance/events/SpecialBuildingActionRequest.h"
#include "marrowlance/events/StartMeleeAttackRequest.h"
#include "marrowlance/events/StopMeleeAttackRequest.h"
#include "marrowlance/events/StunEvent.h"
#include "marrowlance/events/TamskMapVisibleChangedEvent.h"
#include "marrowlance/events/TamskPointActiveChangeRequest.h"
#include "marrowlance/events/TamskTeleportEndEvent.h"
#include "marrowlance/events/TamskTeleportStartEvent.h"
#include "marrowlance/events/TeleportEntityRequest.h"
#include "marrowlance/events/TeleportEntityToPosRequest.h"
#include "marrowlance/events/UnequipItemRequest.h"
#include "marrowlance/events/UnequipedItemEvent.h"
#include "marrowlance/events/UnitPlayerDamageEvent.h"
#include "marrowlance/resource/ResourceBasket.h"
#include "vuz/vant/event/EntityEventQueueRegistry.h"
#include "vuz/vant/math/Color.h"

namespace Marrowlance {
namespace {

// Each record with its members after the entity, in argument order.
constexpr Vant::TypeRegistrar::Entry kRecords[] = {
    Vant::EntityEventRecord<ActivateBuildingEvent>(),
    Vant::EntityEventRecord<ActivateEquipmentSlotRequest, &ActivateEquipmentSlotRequest::m_slotId,
                            &ActivateEquipmentSlotRequest::m_permissionMatrixName>(),
    Vant::EntityEventRecord<ActivateItemEvent, &ActivateItemEvent::m_item, &ActivateItemEvent::m_itemName,
                            &ActivateItemEvent::m_itemType>(),
    Vant::EntityEventRecord<ActivateItemRequest, &ActivateItemRequest::m_continuous>(),
    Vant::EntityEventRecord<ActivateOnceEquipmentSlotRequest, &ActivateOnceEquipmentSlotRequest::m_slotId,
                            &ActivateOnceEquipmentSlotRequest::m_permissionMatrixName>(),
    Vant::EntityEventRecord<ActivateOnceItemRequest, &ActivateOnceItemRequest::m_continuous>(),
    Vant::EntityEventRecord<ActivateResourceBuildingEvent>(),
    Vant::EntityEventRecord<AddAccelerationModifierRequest, &AddAccelerationModifierRequest::m_modifierName,
                            &AddAccelerationModifierRequest::m_modifierValue>(),
    Vant::EntityEventRecord<AddMaxSpeedModifierRequest, &AddMaxSpeedModifierRequest::m_modifierName,
                            &AddMaxSpeedModifierRequest::m_modifierValue>(),
    Vant::EntityEventRecord<AddedToResearchEvent, &AddedToResearchEvent::m_name>(),
    Vant::EntityEventRecord<AmmoRemoveRequest>(),
    Vant::EntityEventRecord<BuildingBuildEvent, &BuildingBuildEvent::m_upgraded, &BuildingBuildEvent::m_buildingName>(),
    Vant::EntityEventRecord<BuildingModifiedEvent>(),
    Vant::EntityEventRecord<BuildingOperateStatusRequest>(),
    Vant::EntityEventRecord<BuildingOverrideEvent>(),
    Vant::EntityEventRecord<BuildingPowerOffEvent>(),
    Vant::EntityEventRecord<BuildingPoweredEvent>(),
    Vant::EntityEventRecord<BuildingRemovedEvent, &BuildingRemovedEvent::m_wasSold,
                            &BuildingRemovedEvent::m_buildingName>(),
    Vant::EntityEventRecord<BuildingResourceGrantedEvent>(),
    Vant::EntityEventRecord<BuildingResourceMissingEvent>(),
    Vant::EntityEventRecord<BuildingSellEndEvent, &BuildingSellEndEvent::m_buildingName>(),
    Vant::EntityEventRecord<BuildingSellEvent, &BuildingSellEvent::m_cubeEntity, &BuildingSellEvent::m_forced>(),
    Vant::EntityEventRecord<BuildingStartEvent, &BuildingStartEvent::m_cubeEntity, &BuildingStartEvent::m_playerId,
                            &BuildingStartEvent::m_endCubeEntity, &BuildingStartEvent::m_upgrading,
                            &BuildingStartEvent::m_effects>(),
    Vant::EntityEventRecord<BuildingUpgradeRequest>(),
    Vant::EntityEventRecord<ChangeSubSlotRequest, &ChangeSubSlotRequest::m_slotId,
                            &ChangeSubSlotRequest::m_newSubSlot>(),
    Vant::EntityEventRecord<DamageEvent, &DamageEvent::m_damageValue, &DamageEvent::m_damageType,
                            &DamageEvent::m_damageOverTime, &DamageEvent::m_effect, &DamageEvent::m_owner,
                            &DamageEvent::m_creator>(),
    Vant::EntityEventRecord<DamageRequest, &DamageRequest::m_damageValue, &DamageRequest::m_damageType,
                            &DamageRequest::m_effect>(),
    Vant::EntityEventRecord<DamageResistedEvent, &DamageResistedEvent::m_owner, &DamageResistedEvent::m_creator,
                            &DamageResistedEvent::m_damageType>(),
    Vant::EntityEventRecord<DeactivateBuildingEvent>(),
    Vant::EntityEventRecord<DeactivateEquipmentRequest, &DeactivateEquipmentRequest::m_forced>(),
    Vant::EntityEventRecord<DeactivateEquipmentSlotRequest, &DeactivateEquipmentSlotRequest::m_slotId,
                            &DeactivateEquipmentSlotRequest::m_forced>(),
    Vant::EntityEventRecord<DeactivateItemEvent, &DeactivateItemEvent::m_item>(),
    Vant::EntityEventRecord<DeactivateItemRequest, &DeactivateItemRequest::m_forced>(),
    Vant::EntityEventRecord<DeactivateResourceBuildingEvent>(),
    Vant::EntityEventRecord<DisableBuildModeRequest>(),
    Vant::EntityEventRecord<EnableBuildModeRequest>(),
    Vant::EntityEventRecord<EnterBuildMenuEvent>(),
    Vant::EntityEventRecord<EntityKilledEvent, &EntityKilledEvent::m_blueprint, &EntityKilledEvent::m_damageType,
                            &EntityKilledEvent::m_team, &EntityKilledEvent::m_owner>(),
    Vant::EntityEventRecord<EquipItemEvent, &EquipItemEvent::m_itemEntity, &EquipItemEvent::m_owner,
                            &EquipItemEvent::m_slot>(),
    Vant::EntityEventRecord<EquipItemRequest, &EquipItemRequest::m_itemEntity, &EquipItemRequest::m_slot>(),
    Vant::EntityEventRecord<EquipmentChangeRequest, &EquipmentChangeRequest::m_slot, &EquipmentChangeRequest::m_subSlot,
                            &EquipmentChangeRequest::m_item>(),
    Vant::EntityEventRecord<EquipmentChangeRequestFailedEvent, &EquipmentChangeRequestFailedEvent::m_item>(),
    Vant::EntityEventRecord<EquipmentSlotChangedEvent, &EquipmentSlotChangedEvent::m_slot,
                            &EquipmentSlotChangedEvent::m_oldSubSlot, &EquipmentSlotChangedEvent::m_newSubSlot>(),
    Vant::EntityEventRecord<InventoryItemCreatedEvent>(),
    Vant::EntityEventRecord<InventoryVisibleChangedEvent, &InventoryVisibleChangedEvent::m_visible>(),
    Vant::EntityEventRecord<ItemEquippedEvent, &ItemEquippedEvent::m_item, &ItemEquippedEvent::m_slot>(),
    Vant::EntityEventRecord<ItemUnequippedEvent, &ItemUnequippedEvent::m_item, &ItemUnequippedEvent::m_slot>(),
    Vant::EntityEventRecord<JoinBaseUnitToGroupEvent, &JoinBaseUnitToGroupEvent::m_group>(),
    Vant::EntityEventRecord<LifestealEvent, &LifestealEvent::m_lifestealValue>(),
    Vant::EntityEventRecord<MissionEndEvent, &MissionEndEvent::m_missionName, &MissionEndEvent::m_status>(),
    Vant::EntityEventRecord<MissionFlowActivatedEvent, &MissionFlowActivatedEvent::m_name,
                            &MissionFlowActivatedEvent::m_template, &MissionFlowActivatedEvent::m_startPoint>(),
    Vant::EntityEventRecord<MissionFlowDeactivatedEvent, &MissionFlowDeactivatedEvent::m_name>(),
    Vant::EntityEventRecord<MissionStatusChangedEvent, &MissionStatusChangedEvent::m_missionName,
                            &MissionStatusChangedEvent::m_status>(),
    Vant::EntityEventRecord<NewAwardEvent, &NewAwardEvent::m_name>(),
    Vant::EntityEventRecord<NextSubSlotRequest, &NextSubSlotRequest::m_slotId>(),
    Vant::EntityEventRecord<PlayTimeoutSoundRequest, &PlayTimeoutSoundRequest::m_timeout,
                            &PlayTimeoutSoundRequest::m_sound, &PlayTimeoutSoundRequest::m_owner,
                            &PlayTimeoutSoundRequest::m_positive>(),
    Vant::EntityEventRecord<PlayerControlledEntityChangeEvent, &PlayerControlledEntityChangeEvent::m_playerId,
                            &PlayerControlledEntityChangeEvent::m_controlledEntity>(),
    Vant::EntityEventRecord<PlayerDiedEvent>(),
    Vant::EntityEventRecord<PreviousSubSlotRequest, &PreviousSubSlotRequest::m_slotId>(),
    Vant::EntityEventRecord<RecalculateModifiersEvent>(),
    Vant::EntityEventRecord<RemoveAccelerationModifierRequest, &RemoveAccelerationModifierRequest::m_modifierName>(),
    Vant::EntityEventRecord<RemoveBaseUnitFromGroupEvent>(),
    Vant::EntityEventRecord<RemoveMaxSpeedModifierRequest, &RemoveMaxSpeedModifierRequest::m_modifierName>(),
    Vant::EntityEventRecord<ResearchUnlockedEvent, &ResearchUnlockedEvent::m_name>(),
    Vant::EntityEventRecord<ResetWanderTimerEvent, &ResetWanderTimerEvent::m_time>(),
    Vant::EntityEventRecord<ResouceResetEvent>(),
    Vant::EntityEventRecord<ResourceChangeEvent, &ResourceChangeEvent::m_basket, &ResourceChangeEvent::m_graphId,
                            &ResourceChangeEvent::m_add, &ResourceChangeEvent::m_wasProduced>(),
    Vant::EntityEventRecord<ResourceClaimedEvent, &ResourceClaimedEvent::m_resourceName>(),
    Vant::EntityEventRecord<ResourceDiscoveredEvent, &ResourceDiscoveredEvent::m_resourceName,
                            &ResourceDiscoveredEvent::m_resourceAmount>(),
    Vant::EntityEventRecord<ResourceMissingEvent, &ResourceMissingEvent::m_resource,
                            &ResourceMissingEvent::m_negative>(),
    Vant::EntityEventRecord<ResourceObtainedEvent, &ResourceObtainedEvent::m_resource>(),
    Vant::EntityEventRecord<RespawnEndedEvent>(),
    Vant::EntityEventRecord<RespawnFailedEvent>(),
    Vant::EntityEventRecord<SetBaseAccelerationdRequest, &SetBaseAccelerationdRequest::m_baseValue>(),
    Vant::EntityEventRecord<SetBaseMaxSpeedRequest, &SetBaseMaxSpeedRequest::m_baseValue>(),
    Vant::EntityEventRecord<SetBaseMovementDataRequest, &SetBaseMovementDataRequest::m_maxSpeed,
                            &SetBaseMovementDataRequest::m_acceleration>(),
    Vant::EntityEventRecord<ShootingEmptyStartWeaponEvent>(),
    Vant::EntityEventRecord<ShootingEmptyStopWeaponEvent>(),
    Vant::EntityEventRecord<ShootingStartWeaponEvent>(),
    Vant::EntityEventRecord<ShootingStopWeaponEvent>(),
    Vant::EntityEventRecord<ShowPopContentRequest, &ShowPopContentRequest::m_content, &ShowPopContentRequest::m_color,
                            &ShowPopContentRequest::m_icon, &ShowPopContentRequest::m_size>(),
    Vant::EntityEventRecord<ShowPopValueRequest, &ShowPopValueRequest::m_value, &ShowPopValueRequest::m_color,
                            &ShowPopValueRequest::m_icon, &ShowPopValueRequest::m_size>(),
    Vant::EntityEventRecord<SpecialBuildingActionRequest>(),
    Vant::EntityEventRecord<StartMeleeAttackRequest, &StartMeleeAttackRequest::m_item>(),
    Vant::EntityEventRecord<StopMeleeAttackRequest, &StopMeleeAttackRequest::m_item>(),
    Vant::EntityEventRecord<StunEvent, &StunEvent::m_stunDuration>(),
    Vant::EntityEventRecord<TamskMapVisibleChangedEvent, &TamskMapVisibleChangedEvent::m_visible>(),
    Vant::EntityEventRecord<TamskPointActiveChangeRequest, &TamskPointActiveChangeRequest::m_active>(),
    Vant::EntityEventRecord<TamskTeleportEndEvent>(),
    Vant::EntityEventRecord<TamskTeleportStartEvent>(),
    Vant::EntityEventRecord<TeleportEntityRequest, &TeleportEntityRequest::m_target,
                            &TeleportEntityRequest::m_disappearTime, &TeleportEntityRequest::m_waitTime,
                            &TeleportEntityRequest::m_appearTime>(),
    Vant::EntityEventRecord<TeleportEntityToPosRequest, &TeleportEntityToPosRequest::m_target,
                            &TeleportEntityToPosRequest::m_disappearTime, &TeleportEntityToPosRequest::m_waitTime,
                            &TeleportEntityToPosRequest::m_appearTime>(),
    Vant::EntityEventRecord<UnequipItemRequest, &UnequipItemRequest::m_itemEntity, &UnequipItemRequest::m_slot>(),
    Vant::EntityEventRecord<UnequipedItemEvent, &UnequipedItemEvent::m_owner, &UnequipedItemEvent::m_slot>(),
    Vant::EntityEventRecord<UnitPlayerDamageEvent, &UnitPlayerDamageEvent::m_damageValue,
                            &UnitPlayerDamageEvent::m_damageType, &UnitPlayerDamageEvent::m_entityBlueprint,
                            &UnitPlayerDamageEvent::m_creatorBlueprint>(),
};

const Vant::QueuedTypeRegistrations<kRecords> g_queued;

} // namespace

void RegisterGameEventRecords(Vant::TypeRegistry& registry) {
    for (const Vant::TypeRegistrar::Entry& record : kRecords)
        record.function(registry);
}

} // namespace Marrowlance

// Their queues on every world that runs scripts.
#define VANT_REGISTER_QUEUES_OF(Type) VANT_REGISTER_ENTITY_EVENT_QUEUES(Type);
MARROWLANCE_ENTITY_EVENT_TYPES(VANT_REGISTER_QUEUES_OF)
#undef VANT_REGISTER_QUEUES_OF
