#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vant/entity/EcsContext.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "marrowlance/entity/gameplay/PhysicsShapeGroups.h"
#include "marrowlance/entity/gameplay/PrecacheBlueprints.h"
#include "marrowlance/entity/gameplay/SerializerOverMemory.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/Resource.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace GameplaySetUpCallbacksTest {

using Marrowlance::PhysicsShapeSet;

constexpr std::uint8_t kSim = PhysicsShapeSet::kSimulationShape;
constexpr std::uint8_t kQuery = PhysicsShapeSet::kSceneQueryShape;
constexpr std::uint8_t kTrigger = PhysicsShapeSet::kTriggerShape;

struct FakeShape {
    std::uint8_t flags;
    std::uint32_t filterWord0;
};

class FakePhysicsObject : public PhysicsShapeSet {
public:
    explicit FakePhysicsObject(std::vector<FakeShape> shapes) : shapes(std::move(shapes)) {}
    std::size_t GetShapeCount() const override { return shapes.size(); }
    std::uint8_t GetShapeFlags(std::size_t shape) const override { return shapes.at(shape).flags; }
    void SetShapeFlags(std::size_t shape, std::uint8_t flags) override { shapes.at(shape).flags = flags; }
    std::uint32_t GetFilterWord(std::size_t shape, std::size_t word) const override {
        return word == 0 ? shapes.at(shape).filterWord0 : 0xFFFFFFFFu;
    }
    std::vector<std::uint8_t> Flags() const {
        std::vector<std::uint8_t> out;
        for (const FakeShape& shape : shapes)
            out.push_back(shape.flags);
        return out;
    }
    std::vector<FakeShape> shapes;
};

TEST(PhysicsShapeGroups, EnablingAndDisablingTouchOnlyTheGroupOfTheFirstShape) {
    struct Case {
        const char* what;
        bool enable;
        std::uint8_t group;
        std::vector<FakeShape> shapes;
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        {"enable: queries everywhere, simulation except on triggers",
         true,
         3,
         {{0, 3}, {kTrigger, 3}, {kSim | kQuery, 3}},
         {kSim | kQuery, kTrigger | kQuery, kSim | kQuery}},
        {"disable: both cleared, triggers included",
         false,
         3,
         {{kSim | kQuery, 3}, {kTrigger | kSim | kQuery, 3}, {kSim, 3}},
         {0, kTrigger, 0}},
        {"the group is the low byte of word 0", true, 3, {{0, 0xAB03}}, {kSim | kQuery}},
        {"another group is left alone", true, 3, {{0, 4}, {0, 3}}, {0, 0}},
        {"only the first shape decides", false, 4, {{kSim | kQuery, 4}, {kSim | kQuery, 3}}, {0, 0}},
        {"a first shape of another group protects the rest",
         false,
         3,
         {{kSim | kQuery, 4}, {kSim | kQuery, 3}},
         {kSim | kQuery, kSim | kQuery}},
        {"group 0 matches a shape filtered 0x100", true, 0, {{0, 0x100}}, {kSim | kQuery}},
        {"an object without shapes is group 0 and has nothing to change", true, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePhysicsObject object(c.shapes);
        PhysicsShapeSet* const chunk[] = {nullptr, &object};
        if (c.enable)
            Marrowlance::EnablePhysicsShapesOfGroup(c.group, chunk);
        else
            Marrowlance::DisablePhysicsShapesOfGroup(c.group, chunk);
        EXPECT_EQ(object.Flags(), c.expected);
    }
    EXPECT_EQ(Marrowlance::GetCollisionGroup(FakePhysicsObject({})), 0u);
}

// Carries the name the precache walk looks for.
struct StateMachineDesc {
    int initialState = 0;
};

TEST(PrecacheBlueprints, BlueprintsWithAStateMachineOwnOrInheritedStayOutOfTheFirstList) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    const Vant::TypeHash descHash = Vant::TypeHashOf<StateMachineDesc>();
    ASSERT_EQ(Vant::ToUint(descHash), 0xD66ED65Au);
    if (!registry.FindType(descHash))
        registry.GetType<StateMachineDesc>();

    auto make = [](const char* name) {
        return Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView(name));
    };
    auto plain = make("plain_rock");
    auto creature = make("creature_base");
    ASSERT_NE(creature->AddComponent(descHash), nullptr);
    auto inherits = make("creature_small");
    ASSERT_TRUE(inherits->AddBase(creature));
    auto hides = make("creature_statue");
    ASSERT_TRUE(hides->AddBase(creature));
    hides->RemoveComponent(descHash, true);

    Marrowlance::PrecacheBlueprintLists lists;
    for (const auto& blueprint : {plain, creature, inherits, hides}) {
        const Vant::SharedPtr<Vant::Resource> resource = blueprint;
        Marrowlance::CollectPrecacheBlueprint(resource, &lists);
    }
    auto hash = [](const char* name) { return Vant::StringHash(Vant::UtfStringView(name)).GetHash(); };
    EXPECT_EQ(std::vector<std::uint32_t>(lists.withoutStateMachine.begin(), lists.withoutStateMachine.end()),
              (std::vector<std::uint32_t>{hash("plain_rock"), hash("creature_statue")}));
    EXPECT_EQ(std::vector<std::uint32_t>(lists.all.begin(), lists.all.end()),
              (std::vector<std::uint32_t>{hash("plain_rock"), hash("creature_base"), hash("creature_small"),
                                          hash("creature_statue")}));
}

// A context value that owns heap memory, so that a shared or lost copy shows under the checkers.
struct ContextNote {
    Vant::UtfString text;
};
struct ContextCounter {
    std::int64_t value = 0;
};

TEST(EcsContextCopy, ACopyOwnsIndependentValuesAndAnEmptyContextCopiesEmpty) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    const Vant::Type& noteType = *registry.GetType<ContextNote>();
    const Vant::Type& counterType = *registry.GetType<ContextCounter>();

    Vant::EcsContext source;
    auto note = source.variable_set.emplace(noteType).first;
    static_cast<ContextNote*>(note->GetData())->text = Vant::UtfString("a note long enough to live on the heap");
    auto counter = source.variable_set.emplace(counterType).first;
    static_cast<ContextCounter*>(counter->GetData())->value = 42;

    {
        Vant::EcsContext copy(source);
        ASSERT_EQ(copy.variable_set.size(), 2u);
        for (const Vant::TypeInstanceHolder& holder : copy.variable_set) {
            auto original = source.variable_set.find(holder);
            ASSERT_NE(original, source.variable_set.end());
            EXPECT_NE(holder.GetData(), original->GetData());
        }
        auto copiedNote = copy.variable_set.find(*note);
        static_cast<ContextNote*>(copiedNote->GetData())->text = Vant::UtfString("changed in the copy only");
    }
    EXPECT_EQ(std::string(static_cast<ContextNote*>(note->GetData())->text.c_str()),
              "a note long enough to live on the heap");
    EXPECT_EQ(static_cast<ContextCounter*>(counter->GetData())->value, 42);

    Vant::EcsContext empty;
    Vant::EcsContext emptyCopy(empty);
    EXPECT_TRUE(emptyCopy.variable_set.empty());

    const Vant::TypeInstanceHolder nothing;
    const Vant::TypeInstanceHolder nothingCopied(nothing);
    EXPECT_TRUE(nothingCopied.IsEmpty());
    EXPECT_EQ(nothingCopied.GetTypeHash(), Vant::TypeInstanceHolder::kEmptyHash);
}

TEST(SerializerOverMemory, AWrittenEntryLandsInTheStreamAndBothAreReleased) {
    Marrowlance::SerializerOverMemory writing(Vant::Serializer::kWriting);
    EXPECT_FALSE(writing.GetSerializer().IsReading());
    std::int32_t level = 7;
    ASSERT_TRUE(writing.GetSerializer().Serialize("level", level));
    EXPECT_GT(writing.GetStream().GetSize(), 0);

    Marrowlance::SerializerOverMemory reading(Vant::Serializer::kReading);
    EXPECT_TRUE(reading.GetSerializer().IsReading());
    EXPECT_EQ(reading.GetStream().GetSize(), 0);
}

} // namespace GameplaySetUpCallbacksTest
