#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/vant/entity/event/DestroyPatternRequestEvent.h"
#include "engine/vant/entity/event/EntityEventRecords.h"
#include "engine/vant/entity/event/HourEvent.h"
#include "engine/vant/entity/event/LuaGlobalEvent.h"
#include "engine/vant/entity/tests/EntityEventRecordCheck.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace {

using EntityEventRecordCheck::ExpectedRecord;
using Vant::Type;
using Vant::TypeFlags;
using Vant::TypeRegistry;

constexpr ExpectedRecord kEngineRecords[] = {
    {"ComponentCreatedEvent", "Entity int"},
    {"ComponentRemovedEvent", "Entity int"},
    {"DayStartedEvent", "Entity"},
    {"DestroyPatternRequestEvent", "Entity IdString bool int"},
    {"DestroyRequest", "Entity String float"},
    {"DissolveEntityRequest", "Entity float float"},
    {"FadeEntityOutRequest", "Entity float"},
    {"GameStreamingActionEvent", "Entity String String"},
    {"GameStreamingClearVoteRequest", "Entity"},
    {"GameStreamingCreateVoteRequest", "Entity Database uint"},
    {"GameStreamingUpdateVoteRequest", "Entity Database uint"},
    {"GameStreamingVoteResultEvent", "Entity Database uint"},
    {"HourEvent", "Entity int"},
    {"LuaGlobalEvent", "Entity String"},
    {"MoveEndEvent", "Entity"},
    {"NightStartedEvent", "Entity"},
    {"ObjectiveFinishRequest", "Entity uint int"},
    {"ObjectiveFinishedEvent", "Entity uint int"},
    {"ObjectiveStartedEvent", "Entity uint"},
    {"PhysicsSleepEvent", "Entity"},
    {"SetTimerRequest", "Entity String float"},
    {"SoundSynthesizedCreatedEvent", "Entity Entity"},
    {"SunriseStartedEvent", "Entity"},
    {"SunsetStartedEvent", "Entity"},
    {"TimerElapsedEvent", "Entity String"},
};

TEST(EntityEventRecords, StartUpRegistrationsFileThePositionalFields) {
    TypeRegistry registry;
    for (const ExpectedRecord& expected : kEngineRecords)
        EntityEventRecordCheck::RunQueuedRegistration(expected.name, registry);
    for (const ExpectedRecord& expected : kEngineRecords)
        EntityEventRecordCheck::CheckRecord(registry, expected);
    const Type* base = registry.FindTypeByName("EntityEventBase");
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->GetFields().empty());
    EXPECT_TRUE(base->HasFlags(TypeFlags::HasDerived));
}

TEST(EntityEventRecords, VoteRecordsSaveAsTheirEntityAlone) {
    TypeRegistry registry;
    Vant::RegisterEntityEventRecords(registry);
    for (const char* name :
         {"GameStreamingCreateVoteRequest", "GameStreamingUpdateVoteRequest", "GameStreamingVoteResultEvent"}) {
        SCOPED_TRACE(name);
        const Type* type = registry.FindTypeByName(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->HasFlags(TypeFlags::LayoutExempt));
        EXPECT_EQ(type->FindField("argName1")->GetFlags() & Vant::FieldFlags::NotSerialized, 0);
        EXPECT_NE(type->FindField("argName2")->GetFlags() & Vant::FieldFlags::NotSerialized, 0);
        EXPECT_NE(type->FindField("argName3")->GetFlags() & Vant::FieldFlags::NotSerialized, 0);
    }
    EXPECT_FALSE(registry.FindTypeByName("LuaGlobalEvent")->HasFlags(TypeFlags::LayoutExempt));
}

TEST(EntityEventRecords, RecordAskedForBeforeItsRegistrationIsCompletedInPlace) {
    TypeRegistry registry;
    Type* early = registry.GetType<Vant::HourEvent>();
    EXPECT_EQ(early->GetBase(), nullptr);
    EXPECT_TRUE(early->GetFields().empty());

    Vant::RegisterEntityEventRecords(registry);
    EXPECT_EQ(registry.FindTypeByName("HourEvent"), early);
    EntityEventRecordCheck::CheckRecord(registry, {"HourEvent", "Entity int"});
}

TEST(EntityEventRecords, ConstructAndCopyThroughTheirRecords) {
    TypeRegistry registry;
    Vant::RegisterEntityEventRecords(registry);

    const Type* lua = registry.FindTypeByName("LuaGlobalEvent");
    alignas(Vant::LuaGlobalEvent) unsigned char storage[sizeof(Vant::LuaGlobalEvent)];
    lua->Construct(storage);
    auto& made = *reinterpret_cast<Vant::LuaGlobalEvent*>(storage);
    EXPECT_FALSE(made.m_entity.IsValid());
    EXPECT_TRUE(made.m_event.empty());
    made.m_entity = Vant::Entity(7);
    made.m_event = Vant::UtfString("a global event name longer than the inline buffer");
    alignas(Vant::LuaGlobalEvent) unsigned char copyStorage[sizeof(Vant::LuaGlobalEvent)];
    lua->CopyConstruct(copyStorage, storage);
    auto& copy = *reinterpret_cast<Vant::LuaGlobalEvent*>(copyStorage);
    EXPECT_EQ(copy.m_entity, Vant::Entity(7));
    EXPECT_EQ(copy.m_event, made.m_event);
    EXPECT_NE(copy.m_event.data(), made.m_event.data());
    lua->Destroy(copyStorage);
    lua->Destroy(storage);

    const Type* pattern = registry.FindTypeByName("DestroyPatternRequestEvent");
    alignas(Vant::DestroyPatternRequestEvent) unsigned char patternStorage[sizeof(Vant::DestroyPatternRequestEvent)];
    pattern->Construct(patternStorage);
    const auto& request = *reinterpret_cast<Vant::DestroyPatternRequestEvent*>(patternStorage);
    EXPECT_FALSE(request.m_entity.IsValid());
    EXPECT_EQ(request.m_destroyPattern.GetHash(), 0u);
    pattern->Destroy(patternStorage);
}

} // namespace
