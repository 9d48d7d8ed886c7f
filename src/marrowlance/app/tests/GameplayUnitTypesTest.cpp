#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/vant/entity/affector/AffectorLambda.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "marrowlance/app/GameplayStandIns.h"
#include "marrowlance/app/GameplayUnitTypes.h"
#include "marrowlance/entity/resource/volume/VolumeResourcesSpawnerComponent.h"
#include "marrowlance/events/GameEventRecords.h"
#include "marrowlance/events/ResourceDiscoveredEvent.h"
#include "marrowlance/events/TamskMapVisibleChangedEvent.h"
#include "marrowlance/events/TamskPointActiveChangeRequest.h"
#include "marrowlance/events/TamskTeleportEndEvent.h"
#include "marrowlance/events/TamskTeleportStartEvent.h"
#include "marrowlance/events/TeleportEntityRequest.h"
#include "marrowlance/events/TeleportEntityToPosRequest.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace GameplayUnitTypesTest {

// What the gameplay start-up files, with each record's base and field names; hashes are FNV-1a of
// the names, worked out apart from the engine.
struct ExpectedType {
    const char* name;
    std::uint32_t hash;
    const char* base;
    std::vector<std::string> fields;
};

const ExpectedType kExpectedTypes[] = {
    {"AffectorLambda", 0xB0CEEAEAu, nullptr, {"completed"}},
    {"ResourceBlinkAffector", 0xD7B9D151u, "AffectorLambda", {"power", "quantity", "time", "timer"}},
    {"LifeTimeSystem", 0x84858B2Fu, nullptr, {}},
    {"MinimapSystem", 0xC0312C5Du, nullptr, {}},
    {"VolumeResourcesPlacementComponent", 0x0C1D2E5Au, nullptr, {}},
    {"VolumeResourcesSpawnerComponent", 0x1AA6B80Bu, nullptr, {"resources"}},
    {"ResourceVolumeSystem", 0x534211FEu, nullptr, {}},
    {"TamskTeleportStateAppear",
     0x9D968964u,
     "GameplayState",
     {"children", "current_time", "end_dissolve", "length", "state_machine", "target"}},
    {"TamskTeleportStateDisappear",
     0x088F1EBAu,
     "GameplayState",
     {"children", "current_time", "length", "start_dissolve", "state_machine"}},
    {"TamskTeleportStateWait",
     0xB9BE5760u,
     "GameplayState",
     {"current_time", "length", "state_machine", "target", "teleported"}},
    {"System", 0x8F3184BCu, nullptr, {}},
};

// The input-mapping records are filed by the action subsystem's rows, which may join the table.
const char* const kActionMapperNames[] = {"ActionMap", "ActionMapper", "TwinStickShooterActionMapper",
                                          "MechActionMapper"};

bool IsActionMapperName(const char* name) {
    return std::any_of(std::begin(kActionMapperNames), std::end(kActionMapperNames),
                       [name](const char* mapper) { return std::strcmp(mapper, name) == 0; });
}

std::vector<std::string> SortedFieldNames(const Vant::Type& type) {
    std::vector<std::string> names;
    for (const Vant::FieldTableEntry& entry : type.GetFields())
        names.push_back(entry.field.GetName());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GameplayUnitTypes, TableFilesEveryListedRecordWithItsBaseAndFields) {
    std::vector<std::string> mine;
    for (const Marrowlance::GameplayUnitTypeRow& row : Marrowlance::GetGameplayUnitTypeTable())
        if (!IsActionMapperName(row.name))
            mine.push_back(row.name);
    std::vector<std::string> expected;
    for (const ExpectedType& type : kExpectedTypes)
        expected.push_back(type.name);
    EXPECT_EQ(mine, expected);

    // In a registry of its own, each row files at least its own record.
    for (const Marrowlance::GameplayUnitTypeRow& row : Marrowlance::GetGameplayUnitTypeTable()) {
        SCOPED_TRACE(row.name);
        Vant::TypeRegistry registry;
        row.registerType(registry);
        EXPECT_NE(registry.FindTypeByName(row.name), nullptr);
    }

    Vant::TypeRegistry registry;
    Marrowlance::RegisterGameplayUnitTypes(registry);
    // A second run adds nothing: each field list is added once.
    Marrowlance::RegisterGameplayUnitTypes(registry);
    for (const ExpectedType& expectedType : kExpectedTypes) {
        SCOPED_TRACE(expectedType.name);
        const Vant::Type* type = registry.FindTypeByName(expectedType.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(Vant::ToUint(type->GetHash()), expectedType.hash);
        if (expectedType.base) {
            ASSERT_NE(type->GetBase(), nullptr);
            EXPECT_STREQ(type->GetBase()->GetName(), expectedType.base);
        } else {
            EXPECT_EQ(type->GetBase(), nullptr);
        }
        EXPECT_EQ(SortedFieldNames(*type), expectedType.fields);
    }
}

TEST(GameplayUnitTypes, EveryRowIsQueuedAtStartUp) {
    const auto& entries = Vant::TypeRegistrar::GetInstance()->GetEntries();
    for (const Marrowlance::GameplayUnitTypeRow& row : Marrowlance::GetGameplayUnitTypeTable()) {
        SCOPED_TRACE(row.name);
        const bool queued = std::any_of(entries.begin(), entries.end(), [&row](const Vant::TypeRegistrar::Entry& e) {
            return e.function == row.registerType;
        });
        EXPECT_TRUE(queued);
    }
}

TEST(GameplayUnitTypes, CopyThroughTheAffectorRecordKeepsTheStateWord) {
    Vant::TypeRegistry registry;
    Marrowlance::RegisterGameplayUnitTypes(registry);
    const Vant::Type& type = *registry.FindTypeByName("AffectorLambda");
    for (const bool completed : {false, true}) {
        Vant::AffectorLambda source;
        source.completed = completed;
        alignas(Vant::AffectorLambda) unsigned char storage[sizeof(Vant::AffectorLambda)];
        type.CopyConstruct(storage, &source);
        auto* copy = reinterpret_cast<Vant::AffectorLambda*>(storage);
        EXPECT_EQ(copy->IsFinished(), completed);
        type.Destroy(copy);
    }
}

using Names = std::vector<std::string>;

Names NamesOf(const Marrowlance::VolumeResourcesSpawnerComponent& component) {
    Names names;
    for (const Vant::UtfString& name : component.resources)
        names.emplace_back(name.c_str(), name.size());
    return names;
}

// The list is one text with the names separated by commas, whatever the archive.
TEST(GameplayUnitTypes, SpawnerResourcesAreSavedAsOneText) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Marrowlance::RegisterVolumeResourcesTypes(registry);
    const Vant::Type& type = *registry.FindTypeByName("VolumeResourcesSpawnerComponent");
    struct Case {
        Names names;
        const char* text;
    };
    const Case cases[] = {
        {{"resources/carbonium", "resources/ferdonite", "resources/cosmonite"},
         "resources/carbonium,resources/ferdonite,resources/cosmonite"},
        {{"resources/water"}, "resources/water"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Marrowlance::VolumeResourcesSpawnerComponent source;
        for (const std::string& name : c.names)
            source.resources.emplace_back(name.c_str(), name.size());

        Vant::PTree tree;
        {
            Vant::TextSerializer writer(tree, Vant::Serializer::kWriting);
            ASSERT_TRUE(writer.SerializeValue(type, "v", &source));
        }
        const Vant::PTree* written = tree.FindChild("v/resources");
        ASSERT_NE(written, nullptr);
        EXPECT_STREQ(written->GetValue().c_str(), c.text);
        EXPECT_EQ(written->GetChildCount(), 0u);
        {
            Marrowlance::VolumeResourcesSpawnerComponent back;
            back.resources.emplace_back("stale");
            Vant::TextSerializer reader(tree, Vant::Serializer::kReading);
            ASSERT_TRUE(reader.SerializeValue(type, "v", &back));
            EXPECT_EQ(NamesOf(back), c.names);
        }

        Vant::MemoryStream stream;
        {
            Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting);
            ASSERT_TRUE(writer.SerializeValue(type, "v", &source));
        }
        stream.Seek(0, 0);
        Marrowlance::VolumeResourcesSpawnerComponent back;
        Vant::BinarySerializer reader(stream, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.SerializeValue(type, "v", &back));
        EXPECT_EQ(NamesOf(back), c.names);
    }
}

// Hand-written data may hold stray commas: they make no empty names.
TEST(GameplayUnitTypes, SpawnerTextWithEmptyPiecesReadsOnlyTheNames) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Marrowlance::RegisterVolumeResourcesTypes(registry);
    const Vant::Type& type = *registry.FindTypeByName("VolumeResourcesSpawnerComponent");
    struct Case {
        const char* text;
        Names names;
    };
    for (const Case& c : {Case{",a,,b,", {"a", "b"}}, Case{",", {}}, Case{"a,b", {"a", "b"}}}) {
        SCOPED_TRACE(c.text);
        Vant::PTree tree;
        tree.AddChild("v", Vant::PTree()).AddChild("resources", c.text);
        Marrowlance::VolumeResourcesSpawnerComponent back;
        Vant::TextSerializer reader(tree, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.SerializeValue(type, "v", &back));
        EXPECT_EQ(NamesOf(back), c.names);
    }
}

template <class E, class Bus> bool HasQueue(Bus& bus) { return bus.GetQueues().count(Vant::EventTypeIdOf<E>()) == 1; }

// Scripts may post these before anything subscribes: a new world's Lua system makes their queues.
TEST(GameplayUnitTypes, LuaSystemOfANewWorldMakesTheQueuesOfTheScriptEvents) {
    Vant::TypeRegistry anchor;
    Marrowlance::RegisterGameEventRecords(anchor);
    LuaSystemTestSupport::LuaWorld lua;
    auto& system = lua.world.GetEntityEventBus().GetSystemBus();
    auto& entity = lua.world.GetEntityEventBus().GetEntityBus();
    EXPECT_TRUE(HasQueue<Marrowlance::ResourceDiscoveredEvent>(system));
    EXPECT_TRUE(HasQueue<Marrowlance::TamskMapVisibleChangedEvent>(system));
    EXPECT_TRUE(HasQueue<Marrowlance::TamskPointActiveChangeRequest>(system));
    EXPECT_TRUE(HasQueue<Marrowlance::TamskTeleportEndEvent>(system));
    EXPECT_TRUE(HasQueue<Marrowlance::TamskTeleportStartEvent>(system));
    EXPECT_TRUE(HasQueue<Marrowlance::TeleportEntityRequest>(system));
    EXPECT_TRUE(HasQueue<Marrowlance::TeleportEntityToPosRequest>(system));
    EXPECT_TRUE(HasQueue<Marrowlance::TeleportEntityToPosRequest>(entity));
}

// The engine's life-time system is made by the engine registration, in both kinds of world.
TEST(GameplayUnitTypes, LifeTimeSystemHasNoStandIn) {
    for (const Marrowlance::StandInSystemRow& row : Marrowlance::GetStandInSystemTable())
        EXPECT_STRNE(row.system, "LifeTimeSystem");
}

} // namespace GameplayUnitTypesTest
