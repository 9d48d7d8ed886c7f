#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/ComponentObserverProcess.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace ComponentObserverTest {

using Vant::Entity;
using Vant::World;

struct WatchedPart {
    int value = 0;
};
struct WatchedTag {
    int value = 0;
};

// A world with the two types registered, and entities that hold one or both.
class ComponentObservers : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<World>();
        world->RegisterComponentManager<WatchedPart>(Vant::ComponentManagerBase::Create());
        world->RegisterComponentManager<WatchedTag>(Vant::ComponentManagerBase::Create());
        part = Id<WatchedPart>();
        tag = Id<WatchedTag>();
    }
    template <class T> std::int32_t Id() {
        return static_cast<std::int32_t>(world->GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<T>()));
    }
    Entity Make(bool withPart, bool withTag, int value) {
        const Entity e = world->CreateEntity();
        if (withPart)
            static_cast<WatchedPart*>(world->GetEcs().AddComponentDefault(e, part))->value = value;
        if (withTag)
            static_cast<WatchedTag*>(world->GetEcs().AddComponentDefault(e, tag))->value = value;
        return e;
    }

    std::unique_ptr<World> world;
    std::int32_t part = -1;
    std::int32_t tag = -1;
};

// Removals are listed as they happen, repeats included; processing hands over those that still
// qualify (the dead and those lacking a queried type are skipped) and empties the list.
TEST_F(ComponentObservers, RemovalsAreListedAndProcessedOnce) {
    Vant::ComponentRemoveObserver removed;
    removed.Init<WatchedPart>(*world);
    EXPECT_EQ(removed.GetComponentId(), part);

    const Entity twice = Make(true, true, 1);
    const Entity destroyed = Make(true, true, 2);
    const Entity untagged = Make(true, false, 3);
    ASSERT_TRUE(world->GetEcs().RemoveComponent(twice, part));
    world->GetEcs().AddComponentDefault(twice, part);
    ASSERT_TRUE(world->GetEcs().RemoveComponent(twice, part));
    world->DestroyEntity(destroyed);
    ASSERT_TRUE(world->GetEcs().RemoveComponent(untagged, part));
    EXPECT_EQ(removed.GetEntities(), (Vant::Vector<Entity>{twice, twice, destroyed, untagged}));

    std::vector<Entity> handled;
    removed.Process<const WatchedTag>([&handled](Entity e, const WatchedTag&) { handled.push_back(e); });
    EXPECT_EQ(handled, (std::vector<Entity>{twice, twice}));
    EXPECT_TRUE(removed.GetEntities().empty());

    handled.clear();
    removed.Process<const WatchedTag>([&handled](Entity e, const WatchedTag&) { handled.push_back(e); });
    EXPECT_TRUE(handled.empty());
    EXPECT_TRUE(removed.GetEntities().empty());
}

// Destroying the world lists nothing: its store lets go of the removed observers first.
TEST_F(ComponentObservers, DestroyingTheWorldListsNothing) {
    Vant::ComponentRemoveObserver removed;
    removed.Init<WatchedPart>(*world);
    Make(true, false, 1);
    Make(true, true, 2);
    world.reset();
    EXPECT_TRUE(removed.GetEntities().empty());
}

// Creations are listed in order and handed over first, then last, then the one before the last;
// an entity destroyed meanwhile is skipped. The combined observer subscribes both halves.
TEST_F(ComponentObservers, CreationsAreListedAndProcessedInListOrder) {
    Vant::ComponentObserver both;
    both.Init<WatchedPart>(*world);
    const Entity a = Make(true, false, 1);
    const Entity b = Make(true, false, 2);
    const Entity c = Make(true, false, 3);
    const Entity d = Make(true, false, 4);
    world->DestroyEntity(c);
    EXPECT_EQ(both.GetCreateObserver().GetEntities(), (Vant::Vector<Entity>{a, b, c, d}));
    EXPECT_EQ(both.GetRemoveObserver().GetEntities(), (Vant::Vector<Entity>{c}));

    std::vector<int> values;
    both.GetCreateObserver().Process<WatchedPart>([&values](Entity, WatchedPart& p) { values.push_back(p.value); });
    EXPECT_EQ(values, (std::vector<int>{1, 4, 2}));
    EXPECT_TRUE(both.GetCreateObserver().GetEntities().empty());
}

// The saved form of the observers.
TEST(ComponentObserverTypes, ReflectedFields) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterComponentObserverTypes(registry);
    const Vant::Type* remove = registry.FindTypeByName("ComponentRemoveObserver");
    ASSERT_NE(remove, nullptr);
    ASSERT_EQ(remove->GetFields().size(), 2u);
    std::vector<std::string> fields;
    for (const auto& entry : remove->GetFields())
        fields.push_back(std::string(entry.field.GetName()) + ":" + entry.field.GetType()->GetName());
    std::sort(fields.begin(), fields.end()); // the table is kept in field-key order
    EXPECT_EQ(fields, (std::vector<std::string>{"component_id:int", "entities_remove_vec:Vector_Entity"}));
    const Vant::Type* combined = registry.FindTypeByName("ComponentObserver");
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->GetFields().size(), 1u);
    EXPECT_STREQ(combined->GetFields().begin()->field.GetName(), "removed_observer");
}

using ComponentObserversDeathTest = ComponentObservers;

void InitCreateTwice(World& world) {
    Vant::ComponentCreateObserver observer;
    observer.Init<WatchedPart>(world);
    observer.Init<WatchedPart>(world);
}
void InitRemoveTwice(World& world) {
    Vant::ComponentRemoveObserver observer;
    observer.Init<WatchedPart>(world);
    observer.Init<WatchedPart>(world);
}
void ProcessCreateUninitialised() {
    Vant::ComponentCreateObserver observer;
    observer.Process<WatchedPart>([](Entity, WatchedPart&) {});
}
void ProcessRemoveUninitialised() {
    Vant::ComponentRemoveObserver observer;
    observer.Process<WatchedPart>([](Entity, WatchedPart&) {});
}
void InitWithoutManager(World& world) {
    Vant::ComponentRemoveObserver observer;
    observer.Init<WatchedPart>(world);
}

// Misuse ends the program with the observer's message.
TEST_F(ComponentObserversDeathTest, MisuseAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(InitCreateTwice(*world), "ERROR: ComponentCreateObserver was already initialized!");
    EXPECT_DEATH(InitRemoveTwice(*world), "ERROR: ComponentRemoveObserver was already initialized!");
    EXPECT_DEATH(ProcessCreateUninitialised(), "ERROR: ComponentCreateObserver was not initialized!");
    EXPECT_DEATH(ProcessRemoveUninitialised(), "ERROR: ComponentRemoveObserver was not initialized!");
    World bare;
    EXPECT_DEATH(InitWithoutManager(bare), "before the component's manager was registered");
}

} // namespace ComponentObserverTest
