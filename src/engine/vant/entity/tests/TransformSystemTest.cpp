#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <boost/thread/executors/basic_thread_pool.hpp>
#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/future.hpp>

#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/entity/transform/TransformInstance.h"
#include "engine/vant/entity/transform/TransformSystem.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerPlugin.h"

namespace TransformSystemTest {

using Vant::Entity;
using Vant::InternalTransformComponent;
using Vant::ParentComponent;
using Vant::SkeletonComponent;
using Vant::StringHash;
using Vant::Transform;
using Vant::TransformComponent;
using Vant::TransformInstance;
using Vant::Math::Quaternion;
using Vant::Math::Vector3;

// Counts the profiler scopes and plots of the transform system while switched on. Plug-ins stay
// for the life of the process: one instance, added once.
class TransformProfileRecorder : public Vant::ProfilerPlugin {
public:
    static TransformProfileRecorder& Get() {
        static TransformProfileRecorder* recorder = [] {
            auto* r = new TransformProfileRecorder();
            Vant::Profiler::AddPlugin(r);
            return r;
        }();
        return *recorder;
    }
    void Start() {
        std::lock_guard<std::mutex> lock(mutex);
        scopes.clear();
        plots.clear();
        recording = true;
    }
    void Stop() {
        std::lock_guard<std::mutex> lock(mutex);
        recording = false;
    }
    int Count(const char* name) {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(std::count(scopes.begin(), scopes.end(), std::string(name)));
    }
    std::vector<float> Plots(const char* name) {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<float> out;
        for (const auto& [n, v] : plots)
            if (n == name)
                out.push_back(v);
        return out;
    }

    void BeginFrame(const char*) override {}
    void EndFrame(const char*) override {}
    void BeginThreadFrame(const char*) override {}
    void EndThreadFrame(const char*) override {}
    void BeginScope(const char* name, std::uint32_t) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (recording)
            scopes.emplace_back(name);
    }
    void EndScope(const char*) override {}
    void Plot(const char* name, float value, std::uint32_t) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (recording)
            plots.emplace_back(name, value);
    }

private:
    std::mutex mutex;
    bool recording = false;
    std::vector<std::string> scopes;
    std::vector<std::pair<std::string, float>> plots;
};

// Runs jobs at once and keeps the future the task has to wait for.
class TransformTestContext : public Vant::SystemExecutionContext {
public:
    void RunJob(std::function<void()> job) override { job(); }
    void AwaitFuture(boost::future<void> future) override { awaited.push_back(std::move(future)); }
    std::vector<boost::future<void>> awaited;
};

void ExpectTransformNear(const Transform& actual, const Transform& expected, const std::string& what) {
    const float tolerance = 1e-3f * (1.0f + std::fabs(expected.position.x) + std::fabs(expected.position.y) +
                                     std::fabs(expected.position.z));
    EXPECT_NEAR(actual.position.x, expected.position.x, tolerance) << what;
    EXPECT_NEAR(actual.position.y, expected.position.y, tolerance) << what;
    EXPECT_NEAR(actual.position.z, expected.position.z, tolerance) << what;
    EXPECT_NEAR(actual.scale.x, expected.scale.x, 1e-3f * std::fabs(expected.scale.x) + 1e-4f) << what;
    EXPECT_NEAR(actual.scale.y, expected.scale.y, 1e-3f * std::fabs(expected.scale.y) + 1e-4f) << what;
    EXPECT_NEAR(actual.scale.z, expected.scale.z, 1e-3f * std::fabs(expected.scale.z) + 1e-4f) << what;
    EXPECT_NEAR(std::fabs(actual.orientation.Dot(expected.orientation)), 1.0f, 1e-3f) << what;
}

class TransformSystemRun : public ::testing::Test {
protected:
    TransformSystemRun()
        : pool(3), executor(pool), world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        auto owned = Vant::MakeShared<Vant::TransformSystem>(Vant::GetAllocatorCore(), &executor);
        system = owned.get();
        EXPECT_TRUE(world.AddSystem(Vant::SharedPtr<Vant::System>(owned)));
        transformId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<TransformComponent>());
        skeletonId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<SkeletonComponent>());
    }
    ~TransformSystemRun() override {
        pool.close();
        pool.join();
    }

    // One logic step as the in-order executor runs it; the scheduled form clears dirty bits first.
    void Step(bool scheduled = true) {
        system->PreUpdate();
        if (scheduled) {
            TransformTestContext context;
            system->Update(0.0f, context);
            ASSERT_EQ(context.awaited.size(), 1u);
            context.awaited.front().get();
        } else
            system->Update(0.0f);
        system->SetLastRunVersion(world.GetEcs().GetChangeVersion());
        system->PostUpdate();
        // What the next writer's own PreUpdate would do: its writes carry a newer version.
        world.GetEcs().RaiseChangeVersion();
    }

    Entity Spawn(const Transform& local, Entity parent = Entity(), const char* bone = nullptr) {
        const Entity e = world.CreateEntity();
        if (bone)
            world.SetParentWithAttachment(e, parent, StringHash(bone));
        else
            world.SetParent(e, parent);
        world.GetComponentForWrite<TransformComponent>(e)->local = local;
        return e;
    }
    void GiveSkeleton(Entity e, const std::vector<std::pair<const char*, Transform>>& bones) {
        auto* skeleton = static_cast<SkeletonComponent*>(world.GetEcs().AddComponentDefault(e, skeletonId));
        for (const auto& [name, model] : bones) {
            SkeletonComponent::Bone bone;
            bone.name = name;
            bone.nameHash = StringHash(name);
            bone.model = model;
            skeleton->bones.push_back(bone);
        }
    }
    TransformInstance KeyOf(Entity e) {
        const auto* internal = world.GetComponent<InternalTransformComponent>(e);
        return internal ? internal->instance : TransformInstance();
    }
    const Transform& WorldOf(Entity e) { return world.GetComponent<TransformComponent>(e)->world; }

    // The world transform by plain recursion over the components.
    Transform Expected(Entity e) {
        const auto* transform = world.GetComponent<TransformComponent>(e);
        const auto* link = world.GetComponent<ParentComponent>(e);
        if (link && link->parent.IsValid() && world.IsAlive(link->parent) &&
            world.GetComponent<TransformComponent>(link->parent)) {
            Transform frame = Expected(link->parent);
            if (!link->attachment.empty())
                if (const auto* skeleton = world.GetComponent<SkeletonComponent>(link->parent))
                    if (const auto* bone = skeleton->GetBone(
                            skeleton->FindBoneIndex(StringHash(Vant::UtfStringView(link->attachment)))))
                        frame = frame * bone->model;
            return frame * transform->local;
        }
        return transform->local;
    }

    boost::executors::basic_thread_pool pool;
    boost::executors::generic_executor_ref executor;
    Vant::World world;
    Vant::TransformSystem* system = nullptr;
    std::int32_t transformId = -1;
    std::int32_t skeletonId = -1;
};

Transform Place(Vector3 position, Quaternion orientation = {}, Vector3 scale = Vector3::One()) {
    Transform t;
    t.position = position;
    t.orientation = orientation;
    t.scale = scale;
    return t;
}

TEST_F(TransformSystemRun, NewRootsGetTheirKeyThroughTheCommandBuffer) {
    const Entity e = Spawn(Place({3, 4, 5}, {}, {2, 2, 2}));
    system->PreUpdate();
    system->ScheduleUpdate().get();
    EXPECT_EQ(world.GetComponent<InternalTransformComponent>(e), nullptr) << "the key waits for playback";
    EXPECT_FALSE(system->GetOwnCommandBuffer().IsEmpty());
    system->SetLastRunVersion(world.GetEcs().GetChangeVersion());
    system->PostUpdate();
    EXPECT_TRUE(system->GetOwnCommandBuffer().IsEmpty());
    const TransformInstance key = KeyOf(e);
    EXPECT_EQ(key.GetLevel(), 1u);
    EXPECT_EQ(key.GetIndex(), 1u) << "entry 0 of level 1 is reserved";
    EXPECT_EQ(system->GetInstances().GetEntity(key), e);
    ExpectTransformNear(WorldOf(e), Place({3, 4, 5}, {}, {2, 2, 2}), "a root's world is its local transform");

    // A child of an existing parent lands one level below it, composed with the parent.
    const Entity child = Spawn(Place({1, 0, 0}), e);
    Step();
    EXPECT_EQ(KeyOf(child).GetLevel(), 2u);
    ExpectTransformNear(WorldOf(child), Place({5, 4, 5}, {}, {2, 2, 2}), "child");
    EXPECT_EQ(system->GetInstances().GetParent(KeyOf(child)), KeyOf(e));

    // Moving the root moves the child; an update without changes copies nothing back.
    world.GetComponentForWrite<TransformComponent>(e)->local.position = Vector3(0, 0, 0);
    Step();
    ExpectTransformNear(WorldOf(child), Place({2, 0, 0}, {}, {2, 2, 2}), "child follows");
    // A mark left without a write stamp: nothing changed, so nothing is written over it.
    const_cast<TransformComponent*>(world.GetComponent<TransformComponent>(child))->world.position =
        Vector3(-7, -7, -7);
    Step();
    EXPECT_EQ(WorldOf(child).position, Vector3(-7, -7, -7)) << "only dirty entries are written back";
}

TEST_F(TransformSystemRun, LosingParentsAndTransformsReshapesTheForest) {
    const Entity a = Spawn(Place({100, 0, 0}));
    const Entity b = Spawn(Place({0, 10, 0}), a);
    const Entity c = Spawn(Place({0, 0, 1}), b);
    Step();
    ASSERT_EQ(KeyOf(c).GetLevel(), 3u);

    // Without its parent link, b becomes a root and c moves along.
    world.DetachFromParent(b);
    Step();
    EXPECT_EQ(KeyOf(b).GetLevel(), 1u);
    EXPECT_EQ(KeyOf(c).GetLevel(), 2u);
    ExpectTransformNear(WorldOf(c), Place({0, 10, 1}), "moved along");

    // Removing b's transform removes its entry and c's; their keys go by command, and c (still
    // holding a transform) comes back as a root in the update after.
    world.GetEcs().RemoveComponent(b, transformId);
    Step();
    EXPECT_EQ(world.GetComponent<InternalTransformComponent>(b), nullptr);
    EXPECT_EQ(world.GetComponent<InternalTransformComponent>(c), nullptr);
    Step();
    EXPECT_EQ(KeyOf(c).GetLevel(), 1u);
    ExpectTransformNear(WorldOf(c), Place({0, 0, 1}), "a root again");
    EXPECT_EQ(system->GetInstances().GetTotalCount(), 3u) << "the reserved entry, a and c";
}

TEST_F(TransformSystemRun, ChildrenOnOneBoneShareItsEntry) {
    const Entity mech = Spawn(Place({10, 0, 0}));
    GiveSkeleton(mech, {{"arm", Place({0, 2, 0})}, {"leg", Place({0, -1, 0})}});
    const Entity gun = Spawn(Place({1, 0, 0}), mech, "arm");
    const Entity shield = Spawn(Place({0, 0, 1}), mech, "arm");
    Step();
    const std::uint32_t arm = StringHash("arm").GetHash();
    const TransformInstance attachment = system->FindAttachment(mech, arm);
    ASSERT_TRUE(attachment.IsValid());
    EXPECT_EQ(attachment.GetLevel(), 2u);
    EXPECT_FALSE(system->GetInstances().GetEntity(attachment).IsValid());
    EXPECT_EQ(system->GetInstances().GetParent(KeyOf(gun)), attachment);
    EXPECT_EQ(system->GetInstances().GetParent(KeyOf(shield)), attachment);
    ExpectTransformNear(WorldOf(gun), Place({11, 2, 0}), "through the bone");

    // The bone moves: the children follow.
    world.GetComponentForWrite<SkeletonComponent>(mech)->bones[0].model.position = Vector3(0, 5, 0);
    Step();
    ExpectTransformNear(WorldOf(shield), Place({10, 5, 1}), "bone moved");

    world.DetachFromParent(gun);
    Step();
    EXPECT_TRUE(system->FindAttachment(mech, arm).IsValid()) << "the shield still hangs on it";
    world.DetachFromParent(shield);
    Step();
    EXPECT_FALSE(system->FindAttachment(mech, arm).IsValid()) << "the last child took it along";
    EXPECT_EQ(system->GetInstances().GetTotalCount(), 4u);
}

TEST_F(TransformSystemRun, LevelStepsStartTheirTasksAndPlotTheNodeCount) {
    TransformProfileRecorder& recorder = TransformProfileRecorder::Get();
    recorder.Start();
    Step();
    recorder.Stop();
    EXPECT_EQ(recorder.Plots("node_count"), (std::vector<float>{1.0f})) << "only the reserved entry";

    // Levels 1 to 3 with two chunks at level 2 (more than 1024 entries).
    const Entity root = Spawn(Place({1, 0, 0}));
    std::vector<Entity> middle;
    for (int i = 0; i < 1030; ++i)
        middle.push_back(Spawn(Place({0, 1, 0}), root));
    Spawn(Place({0, 0, 1}), middle.back());
    Step();
    recorder.Start();
    Step();
    recorder.Stop();
    EXPECT_EQ(recorder.Count("_PropagateDirtyFlags"), 3) << "levels 1 and 2, not the last";
    EXPECT_EQ(recorder.Count("_UpdateWorldTransforms"), 3) << "levels 2 and 3, not level 1";
    EXPECT_EQ(recorder.Count("_CopyDirtyWorldTransforms"), 3);
    EXPECT_EQ(recorder.Plots("node_count"), (std::vector<float>{1.0f + 1 + 1030 + 1}));
}

// A random forest, re-parented, trimmed and animated over many steps, against plain recursive
// composition of the components.
TEST_F(TransformSystemRun, MatchesRecursiveCompositionOverRandomForests) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto randomTransform = [&] {
        Quaternion q(unit(random), unit(random), unit(random), unit(random));
        q.Normalize();
        return Place({unit(random) * 10, unit(random) * 10, unit(random) * 10}, q,
                     {1.0f + 0.5f * unit(random), 1.0f + 0.5f * unit(random), 1.0f + 0.5f * unit(random)});
    };
    std::vector<Entity> entities;
    auto alive = [&] {
        std::vector<Entity> out;
        for (Entity e : entities)
            if (world.IsAlive(e) && world.GetComponent<TransformComponent>(e))
                out.push_back(e);
        return out;
    };
    auto depthOf = [&](Entity e) {
        int depth = 0;
        for (const ParentComponent* link = world.GetComponent<ParentComponent>(e); link && depth < 64;
             link = world.GetComponent<ParentComponent>(link->parent))
            ++depth;
        return depth;
    };

    for (int step = 0; step < 120; ++step) {
        const int operations = 1 + static_cast<int>(random() % 12);
        for (int n = 0; n < operations; ++n) {
            const std::vector<Entity> live = alive();
            const std::uint32_t op = live.size() < 5 ? 0 : random() % 10;
            const Entity some = live.empty() ? Entity() : live[random() % live.size()];
            const Entity other = live.empty() ? Entity() : live[random() % live.size()];
            if (op <= 2) {
                const bool child = some.IsValid() && random() % 3 != 0 && depthOf(some) < 12;
                const char* bone =
                    child && world.GetComponent<SkeletonComponent>(some) && random() % 2 ? "b1" : nullptr;
                entities.push_back(Spawn(randomTransform(), child ? some : Entity(), bone));
                if (random() % 4 == 0)
                    GiveSkeleton(entities.back(), {{"b0", randomTransform()}, {"b1", randomTransform()}});
            } else if (op <= 4) {
                world.GetComponentForWrite<TransformComponent>(some)->local = randomTransform();
            } else if (op == 5) {
                Vant::Vector<Entity> below;
                world.GetChildren(some, below, true);
                int height = 0;
                for (Entity d : below)
                    height = std::max(height, depthOf(d) - depthOf(some));
                if (depthOf(other) + 1 + height < 24) // loops are refused by the customizer
                    world.SetParent(some, other);
            } else if (op == 6) {
                world.DetachFromParent(some);
            } else if (op == 7) {
                if (random() % 2)
                    world.GetEcs().RemoveComponent(some, transformId);
                else
                    world.DestroyEntity(some);
            } else if (auto* skeleton = world.GetComponentForWrite<SkeletonComponent>(some)) {
                skeleton->bones[random() % 2].model = randomTransform();
            } else {
                world.GetComponentForWrite<TransformComponent>(some)->local.Rotate(Vector3::UnitY(), 0.5f);
            }
        }
        Step(step % 3 != 0);
        Step();
        for (Entity e : alive()) {
            ExpectTransformNear(WorldOf(e), Expected(e), "step " + std::to_string(step));
            const TransformInstance key = KeyOf(e);
            ASSERT_TRUE(key.IsValid()) << "step " << step;
            EXPECT_EQ(system->GetInstances().GetEntity(key), e);
        }
        if (HasFailure())
            break;
    }
}

TEST(TransformSystemDeathTest, InitialisationIsChecked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            dup2(2, 1);
            Vant::TransformSystem system;
            system.Update(0.0f);
        },
        "ComponentRemoveObserver was not initialized!");
    EXPECT_DEATH(
        {
            dup2(2, 1);
            Vant::World world;
            auto system = Vant::MakeShared<Vant::TransformSystem>(Vant::GetAllocatorCore());
            world.AddSystem(Vant::SharedPtr<Vant::System>(system));
            system->Init(world);
        },
        "ComponentRemoveObserver was already initialized!");
}

} // namespace TransformSystemTest

namespace TransformSystemTest {

// The records the transform system leaves in its buffer: additions with an owning payload, to live
// and to dead entities, and removals; more than a page of them.
TEST(TransformCommandBuffer, AddsAndRemovesComponentsAtPlayback) {
    Vant::World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    Vant::EntityCommandBuffer buffer(&world);
    const std::int32_t parentId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<ParentComponent>());
    world.GetEcs().RegisterComponentType(Vant::TypeHashOf<InternalTransformComponent>());
    const Entity live = world.CreateEntity();
    const Entity dead = world.CreateEntity();
    const Entity holder = world.CreateEntity();
    world.GetEcs().AddComponentDefault(holder, parentId);

    buffer.AddComponent<ParentComponent>(live)->attachment = "a name long enough to own heap memory";
    buffer.AddComponent<ParentComponent>(dead)->attachment = "released at playback all the same";
    buffer.RemoveComponent(holder, parentId);
    world.DestroyEntity(dead);
    // Enough records to need several pages.
    std::vector<Entity> many;
    for (int i = 0; i < 4000; ++i) {
        many.push_back(world.CreateEntity());
        buffer.AddComponent<InternalTransformComponent>(many.back())->instance = TransformInstance::Make(i, 1);
    }
    EXPECT_FALSE(buffer.IsEmpty());
    EXPECT_EQ(world.GetComponent<ParentComponent>(live), nullptr) << "nothing changes before playback";

    buffer.Execute();
    EXPECT_TRUE(buffer.IsEmpty());
    ASSERT_NE(world.GetComponent<ParentComponent>(live), nullptr);
    EXPECT_STREQ(world.GetComponent<ParentComponent>(live)->attachment.c_str(),
                 "a name long enough to own heap memory");
    EXPECT_EQ(world.GetComponent<ParentComponent>(holder), nullptr);
    for (int i = 0; i < 4000; ++i) {
        const auto* internal = world.GetComponent<InternalTransformComponent>(many[static_cast<std::size_t>(i)]);
        ASSERT_NE(internal, nullptr);
        EXPECT_EQ(internal->instance, TransformInstance::Make(static_cast<std::uint32_t>(i), 1));
    }
    EXPECT_EQ(buffer.AllocateCommand(Vant::EntityCommandBuffer::kPageSize + 1), nullptr) << "larger than a page";
}

} // namespace TransformSystemTest
