#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/EntityInfo.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"

namespace {

using Vant::ComponentAccess;
using Vant::ComponentMask;
using Vant::Ecs;
using Vant::Entity;
using namespace VantTest;

class EcsStore : public ::testing::Test {
protected:
    void SetUp() override {
        Counted::ResetCounts();
        tag = RegisterComponent<Tag4>(ecs, "Tag4");
        vec = RegisterComponent<Vec3>(ecs, "Vec3");
        counted = RegisterComponent<Counted>(ecs, "Counted");
    }

    // Records what every manager's observers see, as "<kind><id>:<entity>".
    void Observe(std::vector<std::string>& log) {
        for (std::int32_t id : {tag, vec, counted}) {
            Vant::ComponentManagerBase* manager = ecs.GetComponentManager(id);
            manager->GetRemovedObservers().Add([&log, id, this](Entity e, void* at) {
                log.push_back("removed" + std::to_string(id) + ":" + std::to_string(e.GetHandle()) +
                              (at ? "" : ":null") +
                              (id == counted ? ":destroyed=" + std::to_string(Counted::destroyed) : std::string()));
            });
            manager->GetMovedObservers().Add([&log, id](Entity e, void* from, void* to) {
                log.push_back("moved" + std::to_string(id) + ":" + std::to_string(e.GetHandle()) +
                              (from && to && from != to ? "" : ":bad"));
            });
        }
    }

    Ecs ecs;
    std::int32_t tag = -1, vec = -1, counted = -1;
};

TEST_F(EcsStore, HandlesLiveUntilDestroyedAndTheirIndexComesBackLater) {
    std::vector<Entity> made;
    for (int i = 0; i < 1100; ++i)
        made.push_back(ecs.CreateEntity());
    EXPECT_EQ(made[0], Entity(0));
    EXPECT_TRUE(ecs.IsAlive(made[5]));
    EXPECT_TRUE(ecs.IsAlive(Entity(made[5].GetHandle() | 0xC0000000u))) << "bits 30-31 are ignored";
    EXPECT_FALSE(ecs.IsAlive(Entity()));
    EXPECT_FALSE(ecs.IsAlive(Entity(1100)));

    for (int i = 0; i < 1025; ++i)
        EXPECT_TRUE(ecs.DestroyEntity(made[i]));
    EXPECT_FALSE(ecs.DestroyEntity(made[0])) << "already dead";
    EXPECT_FALSE(ecs.IsAlive(made[0]));
    const Entity reused = ecs.CreateEntity();
    EXPECT_EQ(reused, Entity::Make(0, 1));
    EXPECT_EQ(ecs.GetEntityInfo(0).generation, 1);
    EXPECT_EQ(ecs.CreateEntity(Entity::Make(2000, 7)), Entity::Make(2000, 7));
    EXPECT_EQ(ecs.GetEntityTableSize(), 2001u);
    EXPECT_TRUE(ecs.IsAlive(Entity(1500))) << "skipped indices live at generation 0";
}

TEST_F(EcsStore, GetComponentWarnsAboutOutOfRangeAndStaleHandles) {
    std::vector<Entity> made;
    for (int i = 0; i < 1030; ++i) {
        made.push_back(ecs.CreateEntity());
        static_cast<Tag4*>(AddDefault(ecs, made.back(), tag))->value = static_cast<std::uint32_t>(i);
    }
    LogCapture log;
    EXPECT_EQ(ecs.GetComponent(Entity(), tag, ComponentAccess::Read), nullptr);
    EXPECT_EQ(ecs.GetComponent(Entity(5000), tag, ComponentAccess::Read), nullptr);
    EXPECT_EQ(ecs.GetComponent(made[3], vec, ComponentAccess::Read), nullptr) << "absent: silent";
    EXPECT_EQ(Component<Tag4>(ecs, Entity(made[3].GetHandle() | 0x80000000u), tag)->value, 3u);
    for (int i = 0; i < 1025; ++i)
        ecs.DestroyEntity(made[i]);
    EXPECT_EQ(ecs.GetComponent(made[0], tag, ComponentAccess::Read), nullptr) << "dead, index not reused: silent";
    const std::string quiet = log.Take();
    EXPECT_NE(quiet.find("engine/vant/entity/Ecs:177 - WARNING: GetComponent called with entity index=5000 is larger "
                         "than entity info size=1030"),
              std::string::npos)
        << quiet;
    EXPECT_EQ(quiet.find("WARNING", quiet.find("WARNING") + 1), std::string::npos) << quiet;

    const Entity reused = ecs.CreateEntity();
    ASSERT_EQ(reused.GetIndex(), 0u);
    LogCapture stale;
    EXPECT_EQ(ecs.GetComponent(made[0], tag, ComponentAccess::Read), nullptr);
    const std::string out = stale.Take();
    EXPECT_NE(out.find("engine/vant/entity/Ecs:184 - WARNING: GetComponent called with entity=0, generation=0, but "
                       "generation=1 was expected!"),
              std::string::npos)
        << out;
    EXPECT_THROW(ecs.GetComponent(made[1029], 256, ComponentAccess::Read), std::out_of_range);
}

TEST_F(EcsStore, ASignatureChangeMovesKeptValuesAndTellsTheObservers) {
    std::vector<std::string> log;
    Observe(log);
    const Entity e = ecs.CreateEntity();
    EXPECT_TRUE(ecs.GetSignature(e).IsEmpty());
    EXPECT_EQ(ecs.GetEntityInfo(e.GetIndex()).group, nullptr);
    static_cast<Tag4*>(AddDefault(ecs, e, tag))->value = 11;
    *static_cast<Counted*>(AddDefault(ecs, e, counted))->cell = 22;
    Vant::DefaultEcsGroup* first = ecs.GetEntityInfo(e.GetIndex()).group;
    EXPECT_EQ(log, (std::vector<std::string>{"moved0:0"})) << "the tag moved into {tag, counted}";

    log.clear();
    ecs.SetSignature(e, Mask({counted, vec}));
    // Gained components are left unconstructed; construct one to read it.
    ecs.GetComponentManager(vec)->Construct(ecs.GetComponent(e, vec, ComponentAccess::Write));
    EXPECT_EQ(log, (std::vector<std::string>{"removed0:0", "moved2:0"}));
    EXPECT_EQ(ecs.GetSignature(e), Mask({counted, vec}));
    EXPECT_EQ(*Component<Counted>(ecs, e, counted)->cell, 22);
    EXPECT_EQ(Counted::destroyed, 1) << "the emptied value left at the old row";
    EXPECT_EQ(Counted::liveCells, 1);
    EXPECT_EQ(Counted::moved, 1);
    EXPECT_TRUE(first->GetEntities().empty()) << "the old group keeps its chunk with a row fewer";
    EXPECT_EQ(first->GetChunks().size(), 1u);

    log.clear();
    ecs.SetSignature(e, ComponentMask());
    EXPECT_EQ(log, (std::vector<std::string>{"removed1:0", "removed2:0:destroyed=1"}));
    EXPECT_EQ(Counted::destroyed, 2);
    EXPECT_EQ(Counted::liveCells, 0);
    EXPECT_TRUE(ecs.IsAlive(e)) << "a store entity without components lives on";
    EXPECT_EQ(ecs.GetEntityInfo(e.GetIndex()).row, -1);
    EXPECT_EQ(ecs.GetEntityInfo(e.GetIndex()).group, nullptr);
}

TEST_F(EcsStore, DestroyTellsEveryRemovedObserverBeforeDestroyingAnything) {
    std::vector<std::string> log;
    Observe(log);
    const Entity keep = ecs.CreateEntity();
    const Entity e = ecs.CreateEntity();
    for (Entity x : {keep, e})
        for (std::int32_t id : {counted, tag, vec})
            AddDefault(ecs, x, id);
    log.clear();
    Counted::destroyed = 0; // the row moves above ended the values they left behind
    EXPECT_TRUE(ecs.DestroyEntity(e));
    EXPECT_EQ(log, (std::vector<std::string>{"removed0:1", "removed1:1", "removed2:1:destroyed=0"}));
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_FALSE(ecs.IsAlive(e));
    EXPECT_TRUE(ecs.GetSignature(e).IsEmpty());
    EXPECT_EQ(ecs.GetEntityInfo(e.GetIndex()).generation, 0) << "the record keeps the old generation";
    EXPECT_EQ(ecs.GetEntityManager().GetGenerations()[e.GetIndex()], 1);
    EXPECT_NE(Component<Counted>(ecs, keep, counted), nullptr);
}

TEST_F(EcsStore, ClearDestroysEverythingSilentlyAndStartsOver) {
    std::vector<std::string> log;
    Observe(log);
    for (int i = 0; i < 10; ++i) {
        const Entity e = ecs.CreateEntity();
        AddDefault(ecs, e, counted);
        if (i % 2)
            AddDefault(ecs, e, tag);
    }
    log.clear();
    const std::size_t groups = ecs.GetGroupCount();
    ecs.Clear();
    EXPECT_TRUE(log.empty()) << "the removed observers were dropped first";
    EXPECT_EQ(ecs.GetComponentManager(counted)->GetRemovedObservers().GetCount(), 0u);
    EXPECT_EQ(Counted::liveCells, 0);
    EXPECT_EQ(ecs.GetEntityTableSize(), 0u);
    EXPECT_FALSE(ecs.IsAlive(Entity(3)));
    EXPECT_EQ(ecs.GetGroupCount(), groups) << "groups survive, empty";
    EXPECT_EQ(ecs.CreateEntity(), Entity(0));
    EXPECT_TRUE(ecs.GetSignature(Entity(0)).IsEmpty());
}

TEST_F(EcsStore, RegistrationFilesManagersById) {
    EXPECT_EQ(ecs.GetRegisteredMask(), Mask({tag, vec, counted}));
    EXPECT_EQ(ecs.GetRegistrationOrder(), (Vant::Vector<std::int32_t>{tag, vec, counted}));
    EXPECT_EQ(ecs.FindComponentManager(Vant::MakeTypeHash("Vec3")), ecs.GetComponentManager(vec));
    EXPECT_EQ(ecs.FindComponentManager(Vant::MakeTypeHash("Nobody")), nullptr);
    EXPECT_EQ(ecs.GetComponentManager(-1), nullptr);
    EXPECT_EQ(ecs.GetComponentManager(3), nullptr);
    EXPECT_THROW(ecs.RegisterComponentManager(256, Vant::MakeTypeHash("Far"), 4, Vant::ComponentManagerBase::Create()),
                 std::out_of_range);
    EXPECT_EQ(ecs.GetComponentManager(256), nullptr) << "a refused id leaves nothing behind";
    EXPECT_EQ(ecs.GetRegistrationOrder().size(), 3u);
}

// Creation runs from tasks while other tasks look entities up: nothing is lost or handed out twice,
// and readers never see a half-made record.
TEST(EcsConcurrency, CreatorsAndReadersShareTheEntityTable) {
    constexpr int kCreators = 4;
    constexpr int kReaders = 4;
    constexpr int kPerCreator = 20000;
    Ecs ecs;
    const std::int32_t tag = RegisterComponent<Tag4>(ecs, "Tag4");

    // Premade entities with data, and 1100 dead ones, so creation both reuses indices and appends.
    std::vector<Entity> live, dead;
    for (int i = 0; i < 3000; ++i) {
        const Entity e = ecs.CreateEntity();
        static_cast<Tag4*>(AddDefault(ecs, e, tag))->value = e.GetHandle();
        (i % 2 && dead.size() < 1100 ? dead : live).push_back(e);
    }
    for (Entity e : dead)
        ecs.DestroyEntity(e);

    std::vector<std::atomic<std::uint32_t>> published(kCreators * kPerCreator);
    for (auto& slot : published)
        slot.store(Entity::kNone, std::memory_order_relaxed);
    std::atomic<int> started{0};
    std::atomic<bool> creatorsDone{false};
    std::atomic<long> errors{0};

    std::vector<std::thread> threads;
    for (int c = 0; c < kCreators; ++c) {
        threads.emplace_back([&, c] {
            started.fetch_add(1);
            while (started.load() < kCreators + kReaders) {
            }
            for (int i = 0; i < kPerCreator; ++i)
                published[static_cast<std::size_t>(c * kPerCreator + i)].store(ecs.CreateEntity().GetHandle(),
                                                                               std::memory_order_release);
        });
    }
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&, r] {
            started.fetch_add(1);
            while (started.load() < kCreators + kReaders) {
            }
            std::uint32_t step = static_cast<std::uint32_t>(r) * 7919u;
            while (!creatorsDone.load(std::memory_order_acquire)) {
                const Entity e = live[step % live.size()];
                const auto* value = static_cast<const Tag4*>(ecs.GetComponent(e, tag, ComponentAccess::Read));
                if (!ecs.IsAlive(e) || !value || value->value != e.GetHandle() || !ecs.GetSignature(e).Test(0))
                    errors.fetch_add(1);
                if (ecs.IsAlive(dead[step % dead.size()]))
                    errors.fetch_add(1);
                const std::uint32_t seen = published[(step * 31u) % published.size()].load(std::memory_order_acquire);
                if (seen != Entity::kNone) {
                    const Entity fresh(seen);
                    if (!ecs.IsAlive(fresh) || !ecs.GetSignature(fresh).IsEmpty() ||
                        ecs.GetComponent(fresh, tag, ComponentAccess::Read))
                        errors.fetch_add(1);
                }
                ++step;
            }
        });
    }
    for (int c = 0; c < kCreators; ++c)
        threads[static_cast<std::size_t>(c)].join();
    creatorsDone.store(true, std::memory_order_release);
    for (std::size_t t = kCreators; t < threads.size(); ++t)
        threads[t].join();

    EXPECT_EQ(errors.load(), 0);
    std::set<std::uint32_t> handles;
    std::set<std::uint32_t> indices;
    for (auto& slot : published) {
        const Entity e(slot.load());
        ASSERT_TRUE(e.IsValid());
        EXPECT_TRUE(ecs.IsAlive(e));
        handles.insert(e.GetHandle());
        indices.insert(e.GetIndex());
    }
    EXPECT_EQ(handles.size(), published.size()) << "no handle twice";
    EXPECT_EQ(indices.size(), published.size()) << "no index twice";
    for (Entity e : live)
        EXPECT_EQ(indices.count(e.GetIndex()), 0u) << "no live index handed out again";
    // 1100 dead indices waited: 76 of them came back, the rest of the handles are fresh.
    EXPECT_EQ(ecs.GetEntityTableSize(), 3000u + published.size() - 76u);
    EXPECT_EQ(ecs.GetEntityManager().GetFreeIndices().size(), 1024u);
}

} // namespace
