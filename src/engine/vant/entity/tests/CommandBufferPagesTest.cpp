#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/World.h"

namespace CommandBufferPagesTest {

using Vant::Entity;
using Vant::EntityCommandBuffer;
using Vant::World;

// Threads recording at once, over several pages: every record is played back once, and the buffer
// is empty and reusable afterwards.
TEST(CommandBufferPages, ConcurrentRecordsOverManyPagesAllPlayBack) {
    World world;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000; // 20000 records of 16 bytes: three pages
    std::vector<Entity> entities;
    for (int i = 0; i < kThreads * kPerThread; ++i)
        entities.push_back(world.CreateEntity());
    EntityCommandBuffer buffer(&world);
    EXPECT_TRUE(buffer.IsEmpty());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = t; i < kThreads * kPerThread; i += kThreads)
                buffer.DestroyEntity(entities[static_cast<std::size_t>(i)]);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(buffer.IsEmpty());
    EXPECT_EQ(world.GetEntityCount(), kThreads * kPerThread);
    buffer.Execute();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(world.GetEntityCount(), 0);
    for (Entity e : entities)
        EXPECT_FALSE(world.IsAlive(e));
    buffer.Execute(); // nothing left
    const Entity again = world.CreateEntity();
    buffer.DestroyEntity(again);
    buffer.Execute();
    EXPECT_FALSE(world.IsAlive(again));
}

TEST(CommandBufferPages, OversizedRequestsAndUnboundBuffersChangeNothing) {
    World world;
    EntityCommandBuffer unbound(static_cast<World*>(nullptr));
    EXPECT_EQ(unbound.AllocateCommand(EntityCommandBuffer::kPageSize + 1), nullptr);
    EXPECT_TRUE(unbound.IsEmpty());
    const Entity kept = world.CreateEntity();
    unbound.DestroyEntity(kept);
    unbound.Execute(); // no world: the records are dropped
    EXPECT_TRUE(unbound.IsEmpty());
    EXPECT_TRUE(world.IsAlive(kept));
    // Recorded but never played: released with the buffer.
    {
        EntityCommandBuffer dropped(&world);
        dropped.DestroyEntity(kept);
    }
    EXPECT_TRUE(world.IsAlive(kept));
}

} // namespace CommandBufferPagesTest
