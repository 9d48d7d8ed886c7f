#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/vant/entity/tests/EntityEventRecordCheck.h"
#include "marrowlance/events/DamageEvent.h"
#include "marrowlance/events/EntityKilledEvent.h"
#include "marrowlance/events/EquipmentChangeRequestFailedEvent.h"
#include "marrowlance/events/GameEventRecords.h"
#include "marrowlance/events/TeleportEntityToPosRequest.h"
#include "vuz/vant/event/EntityEventNode.h"
#include "vuz/vant/event/WorldEventNode.h"

namespace {

using EntityEventRecordCheck::ExpectedRecord;
using Vant::Entity;
using Vant::Type;
using Vant::TypeRegistry;

constexpr ExpectedRecord kGameRecords[] = {
    {"ActivateBuildingEvent", "Entity"},
    {"ActivateEquipmentSlotRequest", "Entity IdString StringHash"},
    {"ActivateItemEvent", "Entity Entity String String"},
    {"ActivateItemRequest", "Entity bool"},
    {"ActivateOnceEquipmentSlotRequest", "Entity IdString StringHash"},
    {"ActivateOnceItemRequest", "Entity bool"},
    {"ActivateResourceBuildingEvent", "Entity"},
    {"AddAccelerationModifierRequest", "Entity IdString float"},
    {"AddMaxSpeedModifierRequest", "Entity IdString float"},
    {"AddedToResearchEvent", "Entity String"},
    {"AmmoRemoveRequest", "Entity"},
    {"BuildingBuildEvent", "Entity bool String"},
    {"BuildingModifiedEvent", "Entity"},
    {"BuildingOperateStatusRequest", "Entity"},
    {"BuildingOverrideEvent", "Entity"},
    {"BuildingPowerOffEvent", "Entity"},
    {"BuildingPoweredEvent", "Entity"},
    {"BuildingRemovedEvent", "Entity bool String"},
    {"BuildingResourceGrantedEvent", "Entity"},
    {"BuildingResourceMissingEvent", "Entity"},
    {"BuildingSellEndEvent", "Entity String"},
    {"BuildingSellEvent", "Entity Entity bool"},
    {"BuildingStartEvent", "Entity Entity uint Entity bool bool"},
    {"BuildingUpgradeRequest", "Entity"},
    {"ChangeSubSlotRequest", "Entity IdString uint"},
    {"DamageEvent", "Entity float String bool ushort Entity Entity"},
    {"DamageRequest", "Entity float IdString ushort"},
    {"DamageResistedEvent", "Entity Entity Entity String"},
    {"DeactivateBuildingEvent", "Entity"},
    {"DeactivateEquipmentRequest", "Entity bool"},
    {"DeactivateEquipmentSlotRequest", "Entity IdString bool"},
    {"DeactivateItemEvent", "Entity Entity"},
    {"DeactivateItemRequest", "Entity bool"},
    {"DeactivateResourceBuildingEvent", "Entity"},
    {"DisableBuildModeRequest", "Entity"},
    {"EnableBuildModeRequest", "Entity"},
    {"EnterBuildMenuEvent", "Entity"},
    {"EntityKilledEvent", "Entity IdString IdString TeamId Entity"},
    {"EquipItemEvent", "Entity Entity Entity String"},
    {"EquipItemRequest", "Entity Entity IdString"},
    {"EquipmentChangeRequest", "Entity IdString uint Entity"},
    {"EquipmentChangeRequestFailedEvent", "Entity Entity"},
    {"EquipmentSlotChangedEvent", "Entity IdString uint uint"},
    {"InventoryItemCreatedEvent", "Entity"},
    {"InventoryVisibleChangedEvent", "Entity bool"},
    {"ItemEquippedEvent", "Entity Entity String"},
    {"ItemUnequippedEvent", "Entity Entity String"},
    {"JoinBaseUnitToGroupEvent", "Entity String"},
    {"LifestealEvent", "Entity float"},
    {"MissionEndEvent", "Entity String int"},
    {"MissionFlowActivatedEvent", "Entity String String String"},
    {"MissionFlowDeactivatedEvent", "Entity String"},
    {"MissionStatusChangedEvent", "Entity String int"},
    {"NewAwardEvent", "Entity String"},
    {"NextSubSlotRequest", "Entity IdString"},
    {"PlayTimeoutSoundRequest", "Entity float String Entity bool"},
    {"PlayerControlledEntityChangeEvent", "Entity uint Entity"},
    {"PlayerDiedEvent", "Entity"},
    {"PreviousSubSlotRequest", "Entity IdString"},
    {"RecalculateModifiersEvent", "Entity"},
    {"RemoveAccelerationModifierRequest", "Entity IdString"},
    {"RemoveBaseUnitFromGroupEvent", "Entity"},
    {"RemoveMaxSpeedModifierRequest", "Entity IdString"},
    {"ResearchUnlockedEvent", "Entity String"},
    {"ResetWanderTimerEvent", "Entity float"},
    {"ResouceResetEvent", "Entity"},
    {"ResourceChangeEvent", "Entity ResourceBasket uint bool bool"},
    {"ResourceClaimedEvent", "Entity String"},
    {"ResourceMissingEvent", "Entity String bool"},
    {"ResourceObtainedEvent", "Entity String"},
    {"RespawnEndedEvent", "Entity"},
    {"RespawnFailedEvent", "Entity"},
    {"SetBaseAccelerationdRequest", "Entity float"},
    {"SetBaseMaxSpeedRequest", "Entity float"},
    {"SetBaseMovementDataRequest", "Entity float float"},
    {"ShootingEmptyStartWeaponEvent", "Entity"},
    {"ShootingEmptyStopWeaponEvent", "Entity"},
    {"ShootingStartWeaponEvent", "Entity"},
    {"ShootingStopWeaponEvent", "Entity"},
    {"ShowPopContentRequest", "Entity String Color String float"},
    {"ShowPopValueRequest", "Entity float Color String float"},
    {"SpecialBuildingActionRequest", "Entity"},
    {"StartMeleeAttackRequest", "Entity Entity"},
    {"StopMeleeAttackRequest", "Entity Entity"},
    {"StunEvent", "Entity float"},
    {"TamskMapVisibleChangedEvent", "Entity bool"},
    {"TamskPointActiveChangeRequest", "Entity bool"},
    {"TamskTeleportEndEvent", "Entity"},
    {"TamskTeleportStartEvent", "Entity"},
    {"TeleportEntityRequest", "Entity Entity float float float"},
    {"TeleportEntityToPosRequest", "Entity Vector3 float float float"},
    {"UnequipItemRequest", "Entity Entity IdString"},
    {"UnequipedItemEvent", "Entity Entity String"},
    {"UnitPlayerDamageEvent", "Entity float String String String"},
};

TEST(GameEventRecords, StartUpRegistrationsFileThePositionalFields) {
    TypeRegistry registry;
    for (const ExpectedRecord& expected : kGameRecords)
        EntityEventRecordCheck::RunQueuedRegistration(expected.name, registry);
    for (const ExpectedRecord& expected : kGameRecords)
        EntityEventRecordCheck::CheckRecord(registry, expected);

    // The two flags that close the longest record sit side by side.
    const Type* start = registry.FindTypeByName("BuildingStartEvent");
    EXPECT_EQ(start->FindField("argName6")->GetOffset(), start->FindField("argName5")->GetOffset() + 1);
    EXPECT_NE(registry.FindTypeByName("UnequipedItemEvent"), registry.FindTypeByName("ItemUnequippedEvent"));
}

TEST(GameEventRecords, DefaultConstructionLeavesNoEntityNorTeam) {
    TypeRegistry registry;
    Marrowlance::RegisterGameEventRecords(registry);

    const Type* killed = registry.FindTypeByName("EntityKilledEvent");
    alignas(Marrowlance::EntityKilledEvent) unsigned char storage[sizeof(Marrowlance::EntityKilledEvent)];
    killed->Construct(storage);
    const auto& event = *reinterpret_cast<Marrowlance::EntityKilledEvent*>(storage);
    EXPECT_FALSE(event.m_entity.IsValid());
    EXPECT_FALSE(event.m_owner.IsValid());
    EXPECT_EQ(event.m_team.GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(event.m_blueprint.GetHash(), 0u);
    EXPECT_EQ(event.m_damageType.GetHash(), 0u);
    killed->Destroy(storage);

    const Type* failed = registry.FindTypeByName("EquipmentChangeRequestFailedEvent");
    alignas(Marrowlance::EquipmentChangeRequestFailedEvent) unsigned char
        failedStorage[sizeof(Marrowlance::EquipmentChangeRequestFailedEvent)];
    failed->Construct(failedStorage);
    const auto& request = *reinterpret_cast<Marrowlance::EquipmentChangeRequestFailedEvent*>(failedStorage);
    EXPECT_FALSE(request.m_entity.IsValid());
    EXPECT_FALSE(request.m_item.IsValid());
    failed->Destroy(failedStorage);
}

TEST(GameEventRecords, TeleportToPositionStartsWithoutEntityAtTheOrigin) {
    TypeRegistry registry;
    Marrowlance::RegisterGameEventRecords(registry);
    const Type* teleport = registry.FindTypeByName("TeleportEntityToPosRequest");
    ASSERT_NE(teleport, nullptr);
    alignas(
        Marrowlance::TeleportEntityToPosRequest) unsigned char storage[sizeof(Marrowlance::TeleportEntityToPosRequest)];
    // Garbage underneath shows that construction writes every member.
    std::memset(storage, 0x5A, sizeof(storage));
    teleport->Construct(storage);
    const auto& request = *reinterpret_cast<Marrowlance::TeleportEntityToPosRequest*>(storage);
    EXPECT_FALSE(request.m_entity.IsValid());
    EXPECT_EQ(request.m_target.x, 0.0f);
    EXPECT_EQ(request.m_target.y, 0.0f);
    EXPECT_EQ(request.m_target.z, 0.0f);
    EXPECT_EQ(request.m_disappearTime, 0.0f);
    EXPECT_EQ(request.m_appearTime, 0.0f);
    teleport->Destroy(storage);
}

TEST(GameEventRecords, PostedRecordReachesTheHandlersOfItsEntity) {
    // The system bus knows entity events by their records in the process registry.
    EntityEventRecordCheck::RunQueuedRegistration("DamageEvent", *TypeRegistry::GetInstance());
    Vant::WorldEventBuses buses;
    Vant::EntityEventNode target;
    target.Connect(&buses, Entity(42));
    std::vector<std::string> seen;
    target.Subscribe<Marrowlance::DamageEvent>([&](Marrowlance::DamageEvent& damage) {
        seen.push_back(std::string(damage.m_damageType.data(), damage.m_damageType.size()) + " " +
                       std::to_string(damage.m_effect) + " " + std::to_string(damage.m_creator.GetHandle()));
    });

    Marrowlance::DamageEvent damage;
    damage.m_entity = Entity(42);
    damage.m_damageValue = 12.5f;
    damage.m_damageType = Vant::UtfString("acid damage with a name past the inline buffer");
    damage.m_effect = 3;
    damage.m_creator = Entity(9);
    buses.PostLocked(damage);
    damage.m_entity = Entity(43);
    buses.PostLocked(damage);
    damage.m_damageType = Vant::UtfString("changed after posting");
    buses.Update(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"acid damage with a name past the inline buffer 3 9"}));
}

} // namespace
