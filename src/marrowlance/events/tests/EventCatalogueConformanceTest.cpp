#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "engine/vant/entity/event/EntityEventRecords.h"
#include "engine/vant/entity/tests/EntityEventRecordCheck.h"
#include "gameplay/vant/entity/lua/LuaSystemEventQueues.h"
#include "marrowlance/events/GameEventRecords.h"
#include "marrowlance/events/MissionFlowActivatedEvent.h"
#include "marrowlance/events/MissionFlowDeactivatedEvent.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace {

using Buses = Vant::EventQueueBuses;
using Vant::EventCatalogue;

// Every event type of the program, by where it is queued and how its id is made. Types of later
// subsystems join the check as they are linked in.
constexpr const char* kGroup1[] = {"Vant::AttachEffectGroupRequest",
                                   "Vant::ClearTargetRequest",
                                   "Vant::ClearTargetsRequest",
                                   "Vant::DestroyPatternRequestEvent",
                                   "Vant::DestroyRequest",
                                   "Vant::DissolveEntityRequest",
                                   "Vant::EmitStateMachineEventRequest",
                                   "Vant::EnteredTriggerEvent",
                                   "Vant::FadeEntityInRequest",
                                   "Vant::FadeEntityOutRequest",
                                   "Vant::GameStreamingActionEvent",
                                   "Vant::GameStreamingClearVoteRequest",
                                   "Vant::GameStreamingCreateVoteRequest",
                                   "Vant::GameStreamingUpdateVoteRequest",
                                   "Vant::LeftTriggerEvent",
                                   "Vant::LuaGlobalEvent",
                                   "Vant::MoveEndEvent",
                                   "Vant::ObjectiveFinishedEvent",
                                   "Vant::ObjectiveFinishRequest",
                                   "Vant::ObjectiveStartedEvent",
                                   "Vant::PhysicsSleepEvent",
                                   "Vant::RemitTargetFoundRequest",
                                   "Vant::RemitTargetsFoundRequest",
                                   "Vant::RemoveEffectRequest",
                                   "Vant::RemoveEffectsByGroupRequest",
                                   "Vant::SetDatabaseFloatEntryRequest",
                                   "Vant::SetDatabaseIntEntryRequest",
                                   "Vant::SetDatabaseStringEntryRequest",
                                   "Vant::SetStateMachineParamRequest",
                                   "Vant::SetTimerRequest",
                                   "Vant::ShockWaveEvent",
                                   "Vant::SpawnBlueprintOnTargetRequest",
                                   "Vant::SpawnBlueprintOnTargetWithOffsetRequest",
                                   "Vant::SpawnEffectGroupRequest",
                                   "Vant::SpawnEffectGroupWithTransformRequest",
                                   "Vant::StoreCurrentPositionAsTargetRequest",
                                   "Vant::StoreCurrentPositionAsTargetWithOffsetRequest",
                                   "Vant::StorePositionAsTargetRequest",
                                   "Vant::StoreTargetPositionAsTargetRequest",
                                   "Vant::StoreTargetPositionWithForwardOffsetAsTargetRequest",
                                   "Vant::TargetFoundEvent",
                                   "Vant::TargetHasChangedEvent",
                                   "Vant::TargetNotFoundEvent",
                                   "Vant::TimerElapsedEvent",
                                   "Vant::TreeFallEvent",
                                   "Marrowlance::ActivateBuildingEvent",
                                   "Marrowlance::ActivateEquipmentSlotRequest",
                                   "Marrowlance::ActivateItemRequest",
                                   "Marrowlance::ActivateOnceEquipmentSlotRequest",
                                   "Marrowlance::ActivateOnceItemRequest",
                                   "Marrowlance::ActivateResourceBuildingEvent",
                                   "Marrowlance::AddAccelerationModifierRequest",
                                   "Marrowlance::AddedToResearchEvent",
                                   "Marrowlance::AddItemToInventoryRequest",
                                   "Marrowlance::AddMaxSpeedModifierRequest",
                                   "Marrowlance::AddPassiveSkillRequest",
                                   "Marrowlance::AddRadarRangeRequest",
                                   "Marrowlance::AmmoRemoveRequest",
                                   "Marrowlance::BuildingBuildEvent",
                                   "Marrowlance::BuildingFastForwardEvent",
                                   "Marrowlance::BuildingModifiedEvent",
                                   "Marrowlance::BuildingOverrideEvent",
                                   "Marrowlance::BuildingPoweredEvent",
                                   "Marrowlance::BuildingPowerOffEvent",
                                   "Marrowlance::BuildingRemovedEvent",
                                   "Marrowlance::BuildingResourceGrantedEvent",
                                   "Marrowlance::BuildingResourceMissingEvent",
                                   "Marrowlance::BuildingSellEvent",
                                   "Marrowlance::BuildingStartEvent",
                                   "Marrowlance::BuildingUpgradeRequest",
                                   "Marrowlance::ChangeToWreckRequest",
                                   "Marrowlance::ChargeAttackEndEvent",
                                   "Marrowlance::ChargeAttackPrepareEvent",
                                   "Marrowlance::ChargeAttackStartEvent",
                                   "Marrowlance::CreateItemInInventoryRequest",
                                   "Marrowlance::DamageEvent",
                                   "Marrowlance::DamageRequest",
                                   "Marrowlance::DeactivateBuildingEvent",
                                   "Marrowlance::DeactivateEquipmentRequest",
                                   "Marrowlance::DeactivateItemRequest",
                                   "Marrowlance::DeactivateResourceBuildingEvent",
                                   "Marrowlance::DeselectEntityRequest",
                                   "Marrowlance::DialogEndEvent",
                                   "Marrowlance::DialogStartEvent",
                                   "Marrowlance::DisableBuildModeRequest",
                                   "Marrowlance::DisableDroneRequest",
                                   "Marrowlance::DroneFindTargetRequest",
                                   "Marrowlance::DroneLandingEndedEvent",
                                   "Marrowlance::DroneLandingStartedEvent",
                                   "Marrowlance::DroneLiftingEndedEvent",
                                   "Marrowlance::DroneLiftingStartedEvent",
                                   "Marrowlance::DroneOwnerActionStartedEvent",
                                   "Marrowlance::DroneTargetActionStartedEvent",
                                   "Marrowlance::DropItemRequest",
                                   "Marrowlance::DroppedItemEvent",
                                   "Marrowlance::EnableBuildModeRequest",
                                   "Marrowlance::EnableDroneRequest",
                                   "Marrowlance::EndLeechEvent",
                                   "Marrowlance::EnterBuildMenuEvent",
                                   "Marrowlance::EnterDashEvent",
                                   "Marrowlance::EnterInvisiblityEvent",
                                   "Marrowlance::EnterTeleportEvent",
                                   "Marrowlance::EntityKilledEvent",
                                   "Marrowlance::EntityScannedEvent",
                                   "Marrowlance::EntityScanningEndEvent",
                                   "Marrowlance::EntityScanningStartEvent",
                                   "Marrowlance::EquipItemEvent",
                                   "Marrowlance::EquipItemRequest",
                                   "Marrowlance::EquipmentChangeRequest",
                                   "Marrowlance::EquipmentChangeRequestFailedEvent",
                                   "Marrowlance::EquipmentSlotChangedEvent",
                                   "Marrowlance::ExitDashEvent",
                                   "Marrowlance::ExitInvisiblityEvent",
                                   "Marrowlance::ExitTeleportEvent",
                                   "Marrowlance::FindMoveTargetAwayFromRequest",
                                   "Marrowlance::FindRandomMoveTargetRequest",
                                   "Marrowlance::FinishResurrectEvent",
                                   "Marrowlance::FirstTimeDiscoveredEvent",
                                   "Marrowlance::ForceLootContainerItemRequest",
                                   "Marrowlance::ForceLootContainerTypeRequest",
                                   "Marrowlance::HatchedEvent",
                                   "Marrowlance::HatchedInformSpawnerEvent",
                                   "Marrowlance::IdleStateChangedEvent",
                                   "Marrowlance::InteractEntityRequest",
                                   "Marrowlance::InteractWithEntityRequest",
                                   "Marrowlance::InventoryVisibleChangedEvent",
                                   "Marrowlance::IrritatedEndEvent",
                                   "Marrowlance::IrritatedStartEvent",
                                   "Marrowlance::ItemCraftedEvent",
                                   "Marrowlance::JoinBaseUnitToGroupEvent",
                                   "Marrowlance::LifestealEvent",
                                   "Marrowlance::MeleeAttackEndedEvent",
                                   "Marrowlance::MeleeAttackStartedEvent",
                                   "Marrowlance::MiddleDashEvent",
                                   "Marrowlance::MissingMechAmmoEvent",
                                   "Marrowlance::MissionEndEvent",
                                   "Marrowlance::MissionFlowActivatedEvent",
                                   "Marrowlance::MissionFlowDeactivatedEvent",
                                   "Marrowlance::MissionStatusChangedEvent",
                                   "Marrowlance::MissionTimeoutEvent",
                                   "Marrowlance::NewAwardEvent",
                                   "Marrowlance::OpeningPortalStartedEvent",
                                   "Marrowlance::OperateActionMenuEvent",
                                   "Marrowlance::OperateItemVisibilityRequest",
                                   "Marrowlance::PickedUpItemEvent",
                                   "Marrowlance::PlayerControlledEntityChangeEvent",
                                   "Marrowlance::PlayerDiedEvent",
                                   "Marrowlance::PlayTimeoutSoundRequest",
                                   "Marrowlance::PortalActivatedEvent",
                                   "Marrowlance::PortalOpeningFinishedEvent",
                                   "Marrowlance::PrepareArtilleryEvent",
                                   "Marrowlance::PrepareResurrectEvent",
                                   "Marrowlance::PrepareSuecideEvent",
                                   "Marrowlance::RecalculateModifiersEvent",
                                   "Marrowlance::RemoveAccelerationModifierRequest",
                                   "Marrowlance::RemoveBaseUnitFromGroupEvent",
                                   "Marrowlance::RemoveMaxSpeedModifierRequest",
                                   "Marrowlance::RemovePassiveSkillRequest",
                                   "Marrowlance::RemoveRadarRangeRequest",
                                   "Marrowlance::ResearchUnlockedEvent",
                                   "Marrowlance::ResetShieldEvent",
                                   "Marrowlance::ResetTeleportEvent",
                                   "Marrowlance::ResetWanderTimerEvent",
                                   "Marrowlance::ResouceResetEvent",
                                   "Marrowlance::ResourceChangeEvent",
                                   "Marrowlance::ResourceClaimedEvent",
                                   "Marrowlance::ResourceDiscoveredEvent",
                                   "Marrowlance::ResourceMissingEvent",
                                   "Marrowlance::ResourceObtainedEvent",
                                   "Marrowlance::RespawnEndedEvent",
                                   "Marrowlance::RespawnFailedEvent",
                                   "Marrowlance::ResurrectEvent",
                                   "Marrowlance::RevealHiddenEntityEvent",
                                   "Marrowlance::RevealHiddenEntityRequest",
                                   "Marrowlance::RunningStateChangeEvent",
                                   "Marrowlance::SelectEntityRequest",
                                   "Marrowlance::SetBaseAccelerationdRequest",
                                   "Marrowlance::SetBaseMaxSpeedRequest",
                                   "Marrowlance::SetBaseMovementDataRequest",
                                   "Marrowlance::ShieldEntityCreatedEvent",
                                   "Marrowlance::ShootArtilleryEvent",
                                   "Marrowlance::ShootEvent",
                                   "Marrowlance::ShowPopContentRequest",
                                   "Marrowlance::ShowPopValueRequest",
                                   "Marrowlance::ShowScannableRequest",
                                   "Marrowlance::SleepEvent",
                                   "Marrowlance::SpawnerInfoRequest",
                                   "Marrowlance::SpawnFromLootContainerRequest",
                                   "Marrowlance::SpawnLootFromEntityRequest",
                                   "Marrowlance::SpecialBuildingActionRequest",
                                   "Marrowlance::StartLeechEvent",
                                   "Marrowlance::StartMeleeAttackRequest",
                                   "Marrowlance::StopMeleeAttackRequest",
                                   "Marrowlance::SwarmChangeStateEvent",
                                   "Marrowlance::TamskMapVisibleChangedEvent",
                                   "Marrowlance::TamskPointActiveChangeRequest",
                                   "Marrowlance::TamskTeleportEndEvent",
                                   "Marrowlance::TamskTeleportStartEvent",
                                   "Marrowlance::TeleportEntityRequest",
                                   "Marrowlance::TeleportEntityToPosRequest",
                                   "Marrowlance::TerrainChangedEvent",
                                   "Marrowlance::TurretEvent",
                                   "Marrowlance::UnequipedItemEvent",
                                   "Marrowlance::UnequipItemRequest",
                                   "Marrowlance::UnitPlayerDamageEvent"};
constexpr const char* kGroup2[] = {"Vant::ComponentCreatedEvent", "Vant::ComponentRemovedEvent"};
constexpr const char* kGroup3[] = {"Vant::AnimationMarkerReached",
                                   "Vant::AnimationStateChangedEvent",
                                   "Vant::AnimationStateProgressEvent",
                                   "Vant::DayStartedEvent",
                                   "Vant::GameStreamingVoteResultEvent",
                                   "Vant::HourEvent",
                                   "Vant::NightStartedEvent",
                                   "Vant::SunriseStartedEvent",
                                   "Vant::SunsetStartedEvent",
                                   "Marrowlance::ActivateItemEvent",
                                   "Marrowlance::BuildingOperateStatusRequest",
                                   "Marrowlance::BuildingSellEndEvent",
                                   "Marrowlance::CannontPickedUpItemEvent",
                                   "Marrowlance::ChangeSubSlotRequest",
                                   "Marrowlance::DamageResistedEvent",
                                   "Marrowlance::DeactivateEquipmentSlotRequest",
                                   "Marrowlance::DeactivateItemEvent",
                                   "Marrowlance::HideHudTextRequest",
                                   "Marrowlance::InventoryItemCreatedEvent",
                                   "Marrowlance::ItemEquippedEvent",
                                   "Marrowlance::ItemUnequippedEvent",
                                   "Marrowlance::NextSubSlotRequest",
                                   "Marrowlance::PickedUpItemRequest",
                                   "Marrowlance::ShootingEmptyStartWeaponEvent",
                                   "Marrowlance::ShootingEmptyStopWeaponEvent",
                                   "Marrowlance::StunEvent",
                                   "Marrowlance::VoteResultEvent"};
constexpr const char* kGroup4[] = {"Vant::AttachEffectRequest",
                                   "Vant::ChangeWaterCostRequest",
                                   "Vant::CollisionEvent",
                                   "Vant::JointBreakEvent",
                                   "Vant::NodeCullerComponentRemovedEvent",
                                   "Vant::PauseSoundSceneRequest",
                                   "Vant::PhysicsEnteredTriggerEvent",
                                   "Vant::PhysicsLeftTriggerEvent",
                                   "Vant::PhysicsWakeupEvent",
                                   "Vant::RemoveEffectsByBlueprintRequest",
                                   "Vant::ResumeSoundSceneRequest",
                                   "Vant::ShockWaveRequest",
                                   "Vant::SpawnEffectRequest",
                                   "Marrowlance::ActivateActionRequest",
                                   "Marrowlance::AddTempLineBuildingRequest",
                                   "Marrowlance::BlockAllBuildingPermissionRequest",
                                   "Marrowlance::ChangeActiveMinimapRequest",
                                   "Marrowlance::ChangeBuildingPermissionRequest",
                                   "Marrowlance::ChangeGroupsStateInRadiusEvent",
                                   "Marrowlance::ChangeMinimapStateRequest",
                                   "Marrowlance::ChangePauseCameraPositionRequest",
                                   "Marrowlance::CheckBuildingsConnectionRequest",
                                   "Marrowlance::ClearBlockedActionRequest",
                                   "Marrowlance::ClearBuildingPermissionRequest",
                                   "Marrowlance::CloseBuildMenuRequest",
                                   "Marrowlance::ControlsChangedEvent",
                                   "Marrowlance::CreateEnergyLinesRequest",
                                   "Marrowlance::CustceneStripsHideRequest",
                                   "Marrowlance::CustceneStripsShowRequest",
                                   "Marrowlance::DeactivateActionRequest",
                                   "Marrowlance::DisbandGroupEvent",
                                   "Marrowlance::EndGameRequest",
                                   "Marrowlance::EnterBuildModeEvent",
                                   "Marrowlance::EnterFighterModeEvent",
                                   "Marrowlance::FadeInRequest",
                                   "Marrowlance::FadeOutRequest",
                                   "Marrowlance::FadeOutToColorRequest",
                                   "Marrowlance::FamilyLevelChangedEvent",
                                   "Marrowlance::GlobalAwardUnlockedEvent",
                                   "Marrowlance::HideDialogRequest",
                                   "Marrowlance::HideHudDefaultRequest",
                                   "Marrowlance::HidePauseOverlay",
                                   "Marrowlance::HiglightChangedEvent",
                                   "Marrowlance::InteractiveEntityDiscoveredEvent",
                                   "Marrowlance::LogDisplayRequest",
                                   "Marrowlance::NewMissionUnlockedEvent",
                                   "Marrowlance::NewResearchAvailableEvent",
                                   "Marrowlance::OpenBestiaryRequest",
                                   "Marrowlance::OpenCraftingRequest",
                                   "Marrowlance::OpenInventoryRequest",
                                   "Marrowlance::OpenManufacturingRequest",
                                   "Marrowlance::OpenPlanetaryScannerRequest",
                                   "Marrowlance::OpenResearchRequest",
                                   "Marrowlance::OpenStatisticsRequest",
                                   "Marrowlance::OperateHudByMaskRequest",
                                   "Marrowlance::PlanetZoomFinishEvent",
                                   "Marrowlance::PlayerCameraAssignedEvent",
                                   "Marrowlance::PlayerCreatedEvent",
                                   "Marrowlance::QueueDialogRequest",
                                   "Marrowlance::RefreshPauseMechRequest",
                                   "Marrowlance::RemoveTempLineBuildingRequest",
                                   "Marrowlance::RespawnStartedEvent",
                                   "Marrowlance::SetCurrentGraphRequest",
                                   "Marrowlance::ShowEndGameRequest",
                                   "Marrowlance::ShowHudControlsRequest",
                                   "Marrowlance::ShowHudDefaultRequest",
                                   "Marrowlance::ShowHudTextRequest",
                                   "Marrowlance::TornadoCreatedEvent",
                                   "Marrowlance::TowerCreatedEvent",
                                   "Marrowlance::TurretResetEvent",
                                   "Marrowlance::UnlockResearchRequest"};
constexpr const char* kGroup5[] = {"Vant::HideLoadIconRequest",
                                   "Vant::SaveLoadCompletedEvent",
                                   "Vant::SaveLoadStartedEvent",
                                   "Vant::SaveStoreCompletedEvent",
                                   "Vant::SaveStoreStartedEvent",
                                   "Vant::ShowLoadIconRequest",
                                   "Vant::SignInEndedEvent",
                                   "Vant::StartSaveLoadRequest",
                                   "Vant::StartSaveStoreRequest",
                                   "Marrowlance::BenchmarkEndEvent",
                                   "Marrowlance::EnterGameplayStateRequest",
                                   "Marrowlance::EnterMenuStateRequest",
                                   "Marrowlance::EnterSignInStateRequest",
                                   "Marrowlance::GoToNextMapRequest",
                                   "Marrowlance::MainResourcesInitializedEvent",
                                   "Marrowlance::ResumeEvent",
                                   "Marrowlance::StartupLogosFinishedEvent",
                                   "Marrowlance::StartupResourcesInitializedEvent",
                                   "Marrowlance::SuspendEvent"};
constexpr const char* kGroup6[] = {"Vant::ControllerDeviceChangedEvent"};
constexpr const char* kGroup7[] = {"Marrowlance::HideComponentRequest", "Marrowlance::PreviousSubSlotRequest",
                                   "Marrowlance::RevealComponentRequest"};
constexpr const char* kGroup8[] = {"Vant::DetachEffectRequest",
                                   "Vant::RemoveEffectsByAttachmentRequest",
                                   "Vant::RemoveEffectsRequest",
                                   "Marrowlance::ClearTempLineListRequest",
                                   "Marrowlance::LeaveToGamplayStateRequest",
                                   "Marrowlance::LoadGameStateRequest",
                                   "Marrowlance::MarkCellsRequest",
                                   "Marrowlance::OpenPauseMenuRequest",
                                   "Marrowlance::RepairBuildingRequest",
                                   "Marrowlance::ResourceStorageCreatedEvent",
                                   "Marrowlance::SaveCurrentCampaignRequest",
                                   "Marrowlance::SaveRequest",
                                   "Marrowlance::ShowHudDefaultWithPositionRequest",
                                   "Marrowlance::ShowHudTextWithPositionRequest",
                                   "Marrowlance::ShowTimedHudDefaultRequest"};

struct Group {
    int number;
    const char* const* names;
    std::size_t count;
    bool generatedId;
    std::uint8_t queueBuses;
};

// 1 entity events, 2 component events, 3 and 4 system bus, 5 framework bus, 6 both, 7 and 8 sent only.
const Group kGroups[] = {
    {1, kGroup1, std::size(kGroup1), false, Buses::System | Buses::Entity},
    {2, kGroup2, std::size(kGroup2), false, Buses::System | Buses::Entity | Buses::Component},
    {3, kGroup3, std::size(kGroup3), false, Buses::System},
    {4, kGroup4, std::size(kGroup4), true, Buses::System},
    {5, kGroup5, std::size(kGroup5), true, Buses::Framework},
    {6, kGroup6, std::size(kGroup6), true, Buses::Framework | Buses::System},
    {7, kGroup7, std::size(kGroup7), false, Buses::None},
    {8, kGroup8, std::size(kGroup8), true, Buses::None},
};

// Qualified name to its group.
std::map<std::string, const Group*> Rows() {
    std::map<std::string, const Group*> rows;
    for (const Group& group : kGroups)
        for (std::size_t i = 0; i < group.count; ++i)
            rows.emplace(group.names[i], &group);
    return rows;
}

std::string PlainName(const std::string& name) { return name.substr(name.rfind(':') + 1); }

TEST(EventCatalogue, TableNamesEveryTypeOnce) {
    std::set<std::string> plain;
    std::size_t rows = 0;
    std::size_t engine = 0;
    for (const Group& group : kGroups)
        for (std::size_t i = 0; i < group.count; ++i, ++rows) {
            plain.insert(PlainName(group.names[i]));
            engine += std::strncmp(group.names[i], "Vant::", 6) == 0;
        }
    EXPECT_EQ(rows, 343u);
    EXPECT_EQ(plain.size(), rows) << "plain names are ids and script names: one type each";
    EXPECT_EQ(engine, 82u);
    EXPECT_EQ(std::size(kGroup1) + std::size(kGroup2), 207u);
}

TEST(EventCatalogue, DeclaredTypesFollowTheirRows) {
    // Declarations run as the records' sources are linked in.
    Vant::TypeRegistry anchor;
    Marrowlance::RegisterGameEventRecords(anchor);
    Vant::RegisterEntityEventRecords(anchor);

    const auto rows = Rows();
    std::set<std::string> declared;
    std::set<Vant::EventTypeId> ids;
    for (const EventCatalogue::Entry* entry = EventCatalogue::GetFirst(); entry; entry = entry->GetNext()) {
        SCOPED_TRACE(entry->GetName());
        const auto row = rows.find(entry->GetName());
        ASSERT_NE(row, rows.end()) << "not in the catalogue, or in another namespace";
        EXPECT_EQ(entry->GetPlainName(), PlainName(entry->GetName()));
        EXPECT_TRUE(declared.insert(entry->GetPlainName()).second) << "declared twice";
        EXPECT_EQ(entry->HasGeneratedId(), row->second->generatedId);
        EXPECT_EQ(entry->GetQueueBuses(), row->second->queueBuses);
        EXPECT_EQ(entry->IsInQueueRegistry(), row->second->number <= 2);
        if (entry->HasGeneratedId()) {
            EXPECT_NE(entry->GetId(), 0u);
        } else {
            EXPECT_EQ(entry->GetId(), Vant::ToUint(Vant::MakeTypeHash(entry->GetPlainName())));
        }
        EXPECT_TRUE(ids.insert(entry->GetId()).second) << "id shared with another type";
    }
    // A reflected record that has a row is declared.
    for (const auto& row : rows) {
        if (anchor.FindTypeByName(PlainName(row.first).c_str())) {
            EXPECT_EQ(declared.count(PlainName(row.first)), 1u) << row.first << " lacks its declaration";
        }
    }
    // Fixed values guard the hash itself.
    EXPECT_EQ(Vant::EventTypeIdOf<Marrowlance::MissionFlowActivatedEvent>(), 0x0E2F2788u);
    EXPECT_EQ(Vant::EventTypeIdOf<Marrowlance::MissionFlowDeactivatedEvent>(), 0xE99173B3u);
}

TEST(EventCatalogue, QueueRegistryListsExactlyTheEntityBusTypes) {
#define VANT_TEST_NAME_OF(Type) #Type,
    const char* const listed[] = {VANT_ENGINE_ENTITY_EVENT_TYPES(VANT_TEST_NAME_OF) VANT_LUA_SYSTEM_ENTITY_EVENT_TYPES(
        VANT_TEST_NAME_OF) MARROWLANCE_ENTITY_EVENT_TYPES(VANT_TEST_NAME_OF)};
#undef VANT_TEST_NAME_OF
    const auto rows = Rows();
    std::set<std::string> registry;
    for (const char* name : listed) {
        const auto row = rows.find(name);
        ASSERT_NE(row, rows.end()) << name;
        EXPECT_LE(row->second->number, 2) << name << " has no queue on the entity bus";
        EXPECT_TRUE(registry.insert(name).second) << name << " listed twice";
    }
    std::set<std::string> entityBus;
    for (const EventCatalogue::Entry* entry = EventCatalogue::GetFirst(); entry; entry = entry->GetNext())
        if (entry->IsInQueueRegistry())
            entityBus.insert(entry->GetName());
    EXPECT_EQ(registry, entityBus);
}

TEST(EventCatalogue, TypeHashIdsAreExactlyTheReflectedTypes) {
    Vant::TypeRegistry registry;
    for (const EventCatalogue::Entry* entry = EventCatalogue::GetFirst(); entry; entry = entry->GetNext()) {
        SCOPED_TRACE(entry->GetName());
        const Vant::TypeHash hash = Vant::MakeTypeHash(entry->GetPlainName());
        if (entry->HasGeneratedId()) {
            for (const Vant::TypeRegistrar::Entry& queued : Vant::TypeRegistrar::GetInstance()->GetEntries())
                EXPECT_NE(queued.hash, hash) << "a reflected type takes its type hash as id";
            continue;
        }
        EntityEventRecordCheck::RunQueuedRegistration(entry->GetPlainName(), registry);
        const Vant::Type* type = registry.FindType(hash);
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->GetName(), entry->GetPlainName());
        // Entity events reach the handlers of their entity through the system bus, which knows them by
        // their record's base.
        if (entry->IsInQueueRegistry()) {
            EXPECT_TRUE(type->IsA(registry.FindTypeByName("EntityEventBase")));
        }
    }
}

} // namespace
