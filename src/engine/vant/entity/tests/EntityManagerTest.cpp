#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

#include "engine/vant/entity/EntityManager.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace {

using Vant::Entity;
using Vant::EntityManager;

std::vector<std::uint32_t> Queue(const EntityManager& manager) {
    return std::vector<std::uint32_t>(manager.free_indices.begin(), manager.free_indices.end());
}

TEST(EntityHandle, BitsSplitIntoIndexGenerationAndUnusedTop) {
    struct Case {
        std::uint32_t handle;
        std::uint32_t index;
        std::uint8_t generation;
    };
    const Case cases[] = {{0x00000000u, 0, 0},         {0x00400000u, 0, 1}, {0x003FFFFFu, 4194303, 0},
                          {0x3FFFFFFFu, 4194303, 255}, {0xC0000005u, 5, 0}, {0x00C00007u, 7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        const Entity e(c.handle);
        EXPECT_EQ(e.GetIndex(), c.index);
        EXPECT_EQ(e.GetGeneration(), c.generation);
        EXPECT_TRUE(e.IsValid());
        if ((c.handle >> 30) == 0) {
            EXPECT_EQ(Entity::Make(c.index, c.generation), e);
        }
    }
    EXPECT_FALSE(Entity().IsValid());
    EXPECT_EQ(Entity().GetHandle(), 0xFFFFFFFFu);
}

TEST(EntityManager, FreshIndicesCountUpWithGenerationZero) {
    EntityManager manager;
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(manager.Create(), Entity(i));
    EXPECT_EQ(manager.generations.size(), 3u);
    EXPECT_TRUE(manager.free_indices.empty());
}

TEST(EntityManager, ReleasedIndicesComeBackOnlyPastAThousandTwentyFourQueued) {
    EntityManager manager;
    std::vector<Entity> made;
    for (int i = 0; i < 2000; ++i)
        made.push_back(manager.Create());

    // Exactly 1024 queued: a fresh index.
    for (int i = 0; i < 1024; ++i)
        manager.Destroy(made[i]);
    EntityManager atThreshold = manager;
    EXPECT_EQ(atThreshold.Create(), Entity(2000));

    // 1025 queued: the oldest comes back with its next generation, then 1024 are left again.
    manager.Destroy(made[1024]);
    EXPECT_EQ(manager.Create(), Entity(0x400000u));
    EXPECT_EQ(manager.free_indices.size(), 1024u);
    EXPECT_EQ(manager.Create(), Entity(2000));
}

TEST(EntityManager, DestroyEndsOnlyTheLiveHandleAndOnlyOnce) {
    EntityManager manager;
    const Entity a = manager.Create();
    const Entity b = manager.Create();
    manager.Destroy(a);
    manager.Destroy(a);
    EXPECT_EQ(Queue(manager), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(manager.generations[0], 1);
    EXPECT_FALSE(manager.IsAlive(a));
    EXPECT_TRUE(manager.IsAlive(b));
    EXPECT_TRUE(manager.IsAlive(Entity(b.GetHandle() | 0xC0000000u))) << "the top bits are ignored";

    const EntityManager before = manager;
    manager.Destroy(Entity());
    manager.Destroy(Entity(2));          // beyond the table
    manager.Destroy(Entity::Make(1, 7)); // stale generation
    EXPECT_EQ(manager.generations, before.generations);
    EXPECT_EQ(Queue(manager), Queue(before));
    EXPECT_FALSE(manager.IsAlive(Entity()));
}

TEST(EntityManager, GenerationWrapsAfterTwoHundredFiftySixReuses) {
    EntityManager manager;
    const Entity first = manager.Create();
    Entity current = first;
    for (int cycle = 0; cycle < 256; ++cycle) {
        manager.Destroy(current);
        if (cycle < 255) {
            EXPECT_FALSE(manager.IsAlive(first)) << cycle;
        }
        current = manager.CreateWithHandle(Entity::Make(0, manager.generations[0]));
    }
    EXPECT_EQ(current, first);
    EXPECT_TRUE(manager.IsAlive(first)) << "255 wraps to 0";
}

TEST(EntityManager, CreateWithHandleGrowsTheTableAndTakesTheIndexOutOfTheQueue) {
    EntityManager manager;
    for (int i = 0; i < 3; ++i)
        manager.Create();
    EXPECT_EQ(manager.CreateWithHandle(Entity::Make(10, 4)), Entity::Make(10, 4));
    ASSERT_EQ(manager.generations.size(), 11u);
    for (std::uint32_t i = 3; i < 10; ++i) {
        EXPECT_EQ(manager.generations[i], 0) << i;
        EXPECT_TRUE(manager.IsAlive(Entity(i))) << "skipped indices are live at generation 0";
    }
    EXPECT_TRUE(manager.free_indices.empty()) << "skipped indices are not queued";
    EXPECT_TRUE(manager.IsAlive(Entity::Make(10, 4)));

    manager.free_indices = {7, 3, 7};
    manager.CreateWithHandle(Entity::Make(7, 9));
    EXPECT_EQ(Queue(manager), (std::vector<std::uint32_t>{3, 7})) << "only the first occurrence goes";
    EXPECT_EQ(manager.generations[7], 9);
}

TEST(EntityManager, RefusesAFreshIndexOnceAllAreHandedOut) {
    EntityManager manager;
    manager.generations.resize(Entity::kIndexCount, 0);
    {
        VantTest::LogCapture log;
        EXPECT_FALSE(manager.Create().IsValid());
        EXPECT_NE(log.Take().find("ERROR: no entity index left"), std::string::npos);
    }
    EXPECT_EQ(manager.generations.size(), Entity::kIndexCount) << "nothing runs into the generation bits";

    manager.Destroy(Entity(12));
    EXPECT_EQ(manager.Create(), Entity::Make(12, 1)) << "at the limit a queued index is reused at once";
}

TEST(EntityManagerReflection, FieldsAndAMoveThatKeepsTheSourceQueue) {
    bool queued = false;
    for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries())
        if (entry.hash == Vant::MakeTypeHash("EntityManager"))
            queued = entry.function == &Vant::RegisterEntityManagerType;
    EXPECT_TRUE(queued);

    Vant::TypeRegistry registry;
    Vant::RegisterEntityManagerType(registry);
    const Vant::Type* type = registry.FindTypeByName("EntityManager");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->GetFields().size(), 2u);
    const char* fields[][2] = {{"free_indices", "Deque_uint"}, {"generations", "Vector_uchar"}};
    for (const auto& field : fields) {
        const Vant::Field* found = type->FindField(field[0]);
        ASSERT_NE(found, nullptr) << field[0];
        EXPECT_STREQ(found->GetType()->GetName(), field[1]);
    }

    EntityManager source;
    source.Create();
    source.Create();
    source.Destroy(Entity(1));
    alignas(EntityManager) unsigned char storage[sizeof(EntityManager)];
    type->MoveConstruct(storage, &source);
    auto* moved = reinterpret_cast<EntityManager*>(storage);
    EXPECT_EQ(moved->generations.size(), 2u);
    EXPECT_EQ(Queue(*moved), (std::vector<std::uint32_t>{1}));
    EXPECT_TRUE(source.generations.empty()) << "the table is taken over";
    EXPECT_EQ(Queue(source), (std::vector<std::uint32_t>{1})) << "the queue is copied";
    type->Destroy(storage);
}

} // namespace
