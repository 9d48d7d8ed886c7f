#pragma once

// The game events scripts receive, one row each: X(namespace, script class, G(getter, member)...), in
// three parts that are bound by units of their own. Getters are listed in the order they are defined in.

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
#include "marrowlance/events/UnequipItemRequest.h"
#include "marrowlance/events/UnequipedItemEvent.h"
#include "marrowlance/events/UnitPlayerDamageEvent.h"

#define MARROWLANCE_LUA_GAME_EVENT_CLASSES_1(X)                                                                        \
    X(Marrowlance, ActivateBuildingEvent, G(GetEntity, m_entity))                                                      \
    X(Marrowlance, ActivateEquipmentSlotRequest, G(GetOwner, m_entity), G(GetSlotID, m_slotId),                        \
      G(GetPermissionMatrixName, m_permissionMatrixName))                                                              \
    X(Marrowlance, ActivateItemEvent, G(GetOwner, m_entity), G(GetItem, m_item), G(GetItemName, m_itemName),           \
      G(GetItemType, m_itemType))                                                                                      \
    X(Marrowlance, ActivateItemRequest, G(GetEntity, m_entity), G(GetContinous, m_continuous))                         \
    X(Marrowlance, ActivateOnceEquipmentSlotRequest, G(GetOwner, m_entity), G(GetSlotID, m_slotId),                    \
      G(GetPermissionMatrixName, m_permissionMatrixName))                                                              \
    X(Marrowlance, ActivateOnceItemRequest, G(GetEntity, m_entity), G(GetContinous, m_continuous))                     \
    X(Marrowlance, ActivateResourceBuildingEvent, G(GetEntity, m_entity))                                              \
    X(Marrowlance, AddAccelerationModifierRequest, G(GetEntity, m_entity), G(GetModifierName, m_modifierName),         \
      G(GetModifierValue, m_modifierValue))                                                                            \
    X(Marrowlance, AddedToResearchEvent, G(GetEntity, m_entity), G(GetName, m_name))                                   \
    X(Marrowlance, AddMaxSpeedModifierRequest, G(GetEntity, m_entity), G(GetModifierName, m_modifierName),             \
      G(GetModifierValue, m_modifierValue))                                                                            \
    X(Marrowlance, AmmoRemoveRequest, G(GetEntity, m_entity))                                                          \
    X(Marrowlance, BuildingBuildEvent, G(GetEntity, m_entity), G(GetUpgraded, m_upgraded),                             \
      G(GetBuildingName, m_buildingName))                                                                              \
    X(Marrowlance, BuildingModifiedEvent, G(GetEntity, m_entity))                                                      \
    X(Marrowlance, BuildingOperateStatusRequest, G(GetEntity, m_entity))                                               \
    X(Marrowlance, BuildingOverrideEvent, G(GetEntity, m_entity))                                                      \
    X(Marrowlance, BuildingPoweredEvent, G(GetEntity, m_entity))                                                       \
    X(Marrowlance, BuildingPowerOffEvent, G(GetEntity, m_entity))                                                      \
    X(Marrowlance, BuildingRemovedEvent, G(GetEntity, m_entity), G(GetWasSold, m_wasSold),                             \
      G(GetBuildingName, m_buildingName))                                                                              \
    X(Marrowlance, BuildingResourceGrantedEvent, G(GetEntity, m_entity))                                               \
    X(Marrowlance, BuildingResourceMissingEvent, G(GetEntity, m_entity))                                               \
    X(Marrowlance, BuildingSellEndEvent, G(GetEntity, m_entity), G(GetBuildingName, m_buildingName))                   \
    X(Marrowlance, BuildingSellEvent, G(GetEntity, m_entity), G(GetCubeEnt, m_cubeEntity), G(GetForced, m_forced))     \
    X(Marrowlance, BuildingStartEvent, G(GetEntity, m_entity), G(GetCubeEnt, m_cubeEntity),                            \
      G(GetPlayerId, m_playerId), G(GetEndCubeEnt, m_endCubeEntity), G(GetUpgrading, m_upgrading),                     \
      G(GetEffects, m_effects))                                                                                        \
    X(Marrowlance, BuildingUpgradeRequest, G(GetEntity, m_entity))                                                     \
    X(Marrowlance, ChangeSubSlotRequest, G(GetOwner, m_entity), G(GetSlotId, m_slotId),                                \
      G(GetNewSubslot, m_newSubSlot))                                                                                  \
    X(Marrowlance, DamageEvent, G(GetEntity, m_entity), G(GetDamageValue, m_damageValue),                              \
      G(GetDamageType, m_damageType), G(GetDamageOverTime, m_damageOverTime), G(GetEffect, m_effect),                  \
      G(GetOwner, m_owner), G(GetCreator, m_creator))                                                                  \
    X(Marrowlance, DamageRequest, G(GetEntity, m_entity), G(GetDamageValue, m_damageValue),                            \
      G(GetDamageType, m_damageType), G(GetEffect, m_effect))                                                          \
    X(Marrowlance, DamageResistedEvent, G(GetEntity, m_entity), G(GetOwner, m_owner), G(GetCreator, m_creator),        \
      G(GetDamageType, m_damageType))                                                                                  \
    X(Marrowlance, DeactivateBuildingEvent, G(GetEntity, m_entity))                                                    \
    X(Marrowlance, DeactivateEquipmentRequest, G(GetOwner, m_entity), G(GetForced, m_forced))

#define MARROWLANCE_LUA_GAME_EVENT_CLASSES_2(X)                                                                        \
    X(Marrowlance, DeactivateEquipmentSlotRequest, G(GetOwner, m_entity), G(GetSlotId, m_slotId),                      \
      G(GetForced, m_forced))                                                                                          \
    X(Marrowlance, DeactivateItemEvent, G(GetOwner, m_entity), G(GetItem, m_item))                                     \
    X(Marrowlance, DeactivateItemRequest, G(GetEntity, m_entity), G(GetForced, m_forced))                              \
    X(Marrowlance, DeactivateResourceBuildingEvent, G(GetEntity, m_entity))                                            \
    X(Marrowlance, DisableBuildModeRequest, G(GetEntity, m_entity))                                                    \
    X(Marrowlance, EnableBuildModeRequest, G(GetEntity, m_entity))                                                     \
    X(Marrowlance, EnterBuildMenuEvent, G(GetEntity, m_entity))                                                        \
    X(Marrowlance, EntityKilledEvent, G(GetEntity, m_entity), G(GetBlueprint, m_blueprint),                            \
      G(GetDamageType, m_damageType), G(GetTeam, m_team), G(GetOwner, m_owner))                                        \
    X(Marrowlance, EquipItemEvent, G(GetEntity, m_entity), G(GetItemEnt, m_itemEntity), G(GetOwner, m_owner),          \
      G(GetSlot, m_slot))                                                                                              \
    X(Marrowlance, EquipItemRequest, G(GetEntity, m_entity), G(GetItemEnt, m_itemEntity), G(GetSlot, m_slot))          \
    X(Marrowlance, EquipmentChangeRequest, G(GetEntity, m_entity), G(GetSlot, m_slot), G(GetSubSlot, m_subSlot),       \
      G(GetItem, m_item))                                                                                              \
    X(Marrowlance, EquipmentChangeRequestFailedEvent, G(GetEntity, m_entity), G(GetItem, m_item))                      \
    X(Marrowlance, EquipmentSlotChangedEvent, G(GetEntity, m_entity), G(GetSlot, m_slot),                              \
      G(GetOldSubSlot, m_oldSubSlot), G(GetNewSubSlot, m_newSubSlot))                                                  \
    X(Marrowlance, InventoryItemCreatedEvent, G(GetEntity, m_entity))                                                  \
    X(Marrowlance, InventoryVisibleChangedEvent, G(GetMechEnt, m_entity), G(GetVisible, m_visible))                    \
    X(Marrowlance, ItemEquippedEvent, G(GetEntity, m_entity), G(GetItem, m_item), G(GetSlot, m_slot))                  \
    X(Marrowlance, ItemUnequippedEvent, G(GetEntity, m_entity), G(GetItem, m_item), G(GetSlot, m_slot))                \
    X(Marrowlance, JoinBaseUnitToGroupEvent, G(GetEntity, m_entity), G(GetGroup, m_group))                             \
    X(Marrowlance, LifestealEvent, G(GetEntity, m_entity), G(GetLifestealValue, m_lifestealValue))                     \
    X(Marrowlance, MissionEndEvent, G(GetEntity, m_entity), G(GetMissionName, m_missionName), G(GetStatus, m_status))  \
    X(Marrowlance, MissionFlowActivatedEvent, G(GetEntity, m_entity), G(GetName, m_name), G(GetTemplate, m_template),  \
      G(GetStartPoint, m_startPoint))                                                                                  \
    X(Marrowlance, MissionFlowDeactivatedEvent, G(GetEntity, m_entity), G(GetName, m_name))                            \
    X(Marrowlance, MissionStatusChangedEvent, G(GetEntity, m_entity), G(GetMissionName, m_missionName),                \
      G(GetStatus, m_status))                                                                                          \
    X(Marrowlance, NewAwardEvent, G(GetEntity, m_entity), G(GetName, m_name))                                          \
    X(Marrowlance, NextSubSlotRequest, G(GetOwner, m_entity), G(GetSlotId, m_slotId))                                  \
    X(Marrowlance, PlayerControlledEntityChangeEvent, G(GetEntity, m_entity), G(GetPlayerId, m_playerId),              \
      G(GetControlledEntity, m_controlledEntity))                                                                      \
    X(Marrowlance, PlayerDiedEvent, G(GetEntity, m_entity))                                                            \
    X(Marrowlance, PlayTimeoutSoundRequest, G(GetEntity, m_entity), G(GetTimeout, m_timeout), G(GetSound, m_sound),    \
      G(GetOwner, m_owner), G(GetPositive, m_positive))                                                                \
    X(Marrowlance, PreviousSubSlotRequest, G(GetOwner, m_entity), G(GetSlotID, m_slotId))                              \
    X(Marrowlance, RecalculateModifiersEvent, G(GetEntity, m_entity))

#define MARROWLANCE_LUA_GAME_EVENT_CLASSES_3(X)                                                                        \
    X(Marrowlance, RemoveAccelerationModifierRequest, G(GetEntity, m_entity), G(GetModifierName, m_modifierName))      \
    X(Marrowlance, RemoveBaseUnitFromGroupEvent, G(GetEntity, m_entity))                                               \
    X(Marrowlance, RemoveMaxSpeedModifierRequest, G(GetEntity, m_entity), G(GetModifierName, m_modifierName))          \
    X(Marrowlance, ResearchUnlockedEvent, G(GetEntity, m_entity), G(GetName, m_name))                                  \
    X(Marrowlance, ResetWanderTimerEvent, G(GetEntity, m_entity), G(GetTime, m_time))                                  \
    X(Marrowlance, ResouceResetEvent, G(GetEntity, m_entity))                                                          \
    X(Marrowlance, ResourceChangeEvent, G(GetEntity, m_entity), G(GetBasket, m_basket), G(GetGraphId, m_graphId),      \
      G(GetAdd, m_add), G(GetWasProduced, m_wasProduced))                                                              \
    X(Marrowlance, ResourceClaimedEvent, G(GetEntity, m_entity), G(GetResourceName, m_resourceName))                   \
    X(Marrowlance, ResourceDiscoveredEvent, G(GetEntity, m_entity), G(GetResourceName, m_resourceName),                \
      G(GetResourceAmount, m_resourceAmount))                                                                          \
    X(Marrowlance, ResourceMissingEvent, G(GetEntity, m_entity), G(GetResource, m_resource),                           \
      G(GetNegative, m_negative))                                                                                      \
    X(Marrowlance, ResourceObtainedEvent, G(GetEntity, m_entity), G(GetResource, m_resource))                          \
    X(Marrowlance, RespawnEndedEvent, G(GetEntity, m_entity))                                                          \
    X(Marrowlance, RespawnFailedEvent, G(GetEntity, m_entity))                                                         \
    X(Marrowlance, SetBaseAccelerationdRequest, G(GetEntity, m_entity), G(GetBaseValue, m_baseValue))                  \
    X(Marrowlance, SetBaseMaxSpeedRequest, G(GetEntity, m_entity), G(GetBaseValue, m_baseValue))                       \
    X(Marrowlance, SetBaseMovementDataRequest, G(GetEntity, m_entity), G(GetMaxSpeed, m_maxSpeed),                     \
      G(GetAcceleration, m_acceleration))                                                                              \
    X(Marrowlance, ShootingEmptyStartWeaponEvent, G(GetEntity, m_entity))                                              \
    X(Marrowlance, ShootingEmptyStopWeaponEvent, G(GetEntity, m_entity))                                               \
    X(Marrowlance, ShootingStartWeaponEvent, G(GetEntity, m_entity))                                                   \
    X(Marrowlance, ShootingStopWeaponEvent, G(GetEntity, m_entity))                                                    \
    X(Marrowlance, ShowPopContentRequest, G(GetEntity, m_entity), G(GetContent, m_content), G(GetColor, m_color),      \
      G(GetIcon, m_icon), G(GetSize, m_size))                                                                          \
    X(Marrowlance, ShowPopValueRequest, G(GetEntity, m_entity), G(GetValue, m_value), G(GetColor, m_color),            \
      G(GetIcon, m_icon), G(GetSize, m_size))                                                                          \
    X(Marrowlance, SpecialBuildingActionRequest, G(GetEntity, m_entity))                                               \
    X(Marrowlance, StartMeleeAttackRequest, G(GetOwner, m_entity), G(GetItem, m_item))                                 \
    X(Marrowlance, StopMeleeAttackRequest, G(GetOwner, m_entity), G(GetItem, m_item))                                  \
    X(Marrowlance, StunEvent, G(GetEntity, m_entity), G(GetStunDuration, m_stunDuration))                              \
    X(Marrowlance, UnequipedItemEvent, G(GetEntity, m_entity), G(GetOwner, m_owner), G(GetSlot, m_slot))               \
    X(Marrowlance, UnequipItemRequest, G(GetEntity, m_entity), G(GetItemEnt, m_itemEntity), G(GetSlot, m_slot))        \
    X(Marrowlance, UnitPlayerDamageEvent, G(GetEntity, m_entity), G(GetDamageValue, m_damageValue),                    \
      G(GetDamageType, m_damageType), G(GetEntityBlueprint, m_entityBlueprint),                                        \
      G(GetCreatorBlueprint, m_creatorBlueprint))

#define MARROWLANCE_LUA_GAME_EVENT_CLASSES(X)                                                                          \
    MARROWLANCE_LUA_GAME_EVENT_CLASSES_1(X)                                                                            \
    MARROWLANCE_LUA_GAME_EVENT_CLASSES_2(X) MARROWLANCE_LUA_GAME_EVENT_CLASSES_3(X)
