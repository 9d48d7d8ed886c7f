#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/EntityInfo.h"
#include "engine/vant/entity/SingletonSet.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/base/PageAllocator.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace EcsOperationsTest {

using Vant::ComponentAccess;
using Vant::ComponentMask;
using Vant::DefaultEcsGroup;
using Vant::Ecs;
using Vant::Entity;
using Vant::SharedComponentKey;
using VantTest::Component;
using VantTest::Counted;
using VantTest::Mask;
using VantTest::Poison;
using VantTest::RegisterComponent;
using VantTest::Tag4;
using VantTest::Vec3;

// A shared value that counts its copies and its live instances.
struct Colour {
    static inline int copies = 0;
    static inline int live = 0;
    Colour() { ++live; }
    Colour(const Colour& other) : rgb(other.rgb) {
        ++copies;
        ++live;
    }
    ~Colour() { --live; }
    std::uint32_t rgb = 0;
};

constexpr Vant::TypeHash kColourHash = Vant::TypeHashOf<Colour>();

SharedComponentKey ColourKey(std::uint32_t which) {
    return (SharedComponentKey(which) << 32) | Vant::ToUint(kColourHash);
}

// What the observers of every manager hear, as "<kind><id>:<entity index>".
class Observed : public ::testing::Test {
protected:
    void SetUp() override {
        Counted::ResetCounts();
        Colour::copies = Colour::live = 0;
        registry.GetType<Colour>()->AddField<std::uint32_t>("rgb", 0);
        tag = RegisterComponent<Tag4>(ecs, "Tag4");
        vec = RegisterComponent<Vec3>(ecs, "Vec3");
        counted = RegisterComponent<Counted>(ecs, "Counted");
        for (std::int32_t id : {tag, vec, counted}) {
            Vant::ComponentManagerBase* manager = ecs.GetComponentManager(id);
            manager->GetCreatedObservers().Add([this, id](Entity e, void* at) {
                log.push_back("created" + std::to_string(id) + ":" + std::to_string(e.GetIndex()));
                createdAt.push_back(at);
            });
            manager->GetRemovedObservers().Add([this, id](Entity e, void*) {
                log.push_back("removed" + std::to_string(id) + ":" + std::to_string(e.GetIndex()));
            });
            manager->GetMovedObservers().Add([this, id](Entity e, void*, void*) {
                log.push_back("moved" + std::to_string(id) + ":" + std::to_string(e.GetIndex()));
            });
        }
    }

    DefaultEcsGroup* GroupOf(Entity e) const { return ecs.GetEntityInfo(e.GetIndex()).group; }
    std::int32_t RowOf(Entity e) const { return ecs.GetEntityInfo(e.GetIndex()).row; }

    // An entity with a tag holding `value`, added through the store.
    Entity Tagged(std::uint32_t value) {
        const Entity e = ecs.CreateEntity();
        static_cast<Tag4*>(ecs.AddComponentDefault(e, tag))->value = value;
        return e;
    }

    Vant::TypeRegistry registry;
    Ecs ecs{&registry};
    std::int32_t tag = -1, vec = -1, counted = -1;
    std::vector<std::string> log;
    std::vector<void*> createdAt;
};

using EcsComponentOperations = Observed;

// Freed rows keep their bytes: AddComponent hands such a row out as it is, stamped for writing;
// only AddComponentDefault constructs (and announces) the value.
TEST_F(EcsComponentOperations, AddComponentLeavesTheSlotUnconstructedAndStamped) {
    const Entity first = Tagged(1);
    Poison(ecs, first, tag);
    ASSERT_TRUE(ecs.RemoveComponent(first, tag));
    DefaultEcsGroup* group = ecs.FindGroup(Vant::EcsGroupKey{Mask({tag}), 0});
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->GetEntities().empty());

    log.clear();
    ecs.SetChangeVersion(7);
    const Entity raw = ecs.CreateEntity();
    auto* slot = static_cast<Tag4*>(ecs.AddComponent(raw, tag));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->value, 0xA5A5A5A5u) << "nothing constructed the slot";
    EXPECT_TRUE(log.empty()) << "nobody hears of an unconstructed component";
    EXPECT_EQ(group->GetChunkVersions()[0][0], 7u);
    EXPECT_EQ(group->GetColumnVersions()[0], 7u);

    Poison(ecs, raw, tag);
    ecs.DestroyEntity(raw);
    log.clear();
    const Entity made = ecs.CreateEntity();
    auto* constructed = static_cast<Tag4*>(ecs.AddComponentDefault(made, tag));
    ASSERT_NE(constructed, nullptr);
    EXPECT_EQ(constructed->value, 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"created0:" + std::to_string(made.GetIndex())}));
    EXPECT_EQ(createdAt.back(), constructed);

    // Present already: null, and nothing moves, nothing is constructed, nobody is told.
    constructed->value = 5;
    log.clear();
    EXPECT_EQ(ecs.AddComponent(made, tag), nullptr);
    EXPECT_EQ(ecs.AddComponentDefault(made, tag), nullptr);
    EXPECT_EQ(Component<Tag4>(ecs, made, tag)->value, 5u);
    EXPECT_TRUE(log.empty());

    ecs.DestroyEntity(first);
    EXPECT_EQ(ecs.AddComponent(first, vec), nullptr) << "a dead entity gets nothing";
    EXPECT_THROW(ecs.AddComponent(made, 256), std::out_of_range);
    EXPECT_EQ(ecs.AddComponent(made, 9), nullptr) << "an id without a manager is refused";
    EXPECT_EQ(ecs.GetSignature(made), Mask({tag}));
    EXPECT_EQ(Component<Tag4>(ecs, made, tag)->value, 5u) << "a refused change keeps the data";
}

TEST_F(EcsComponentOperations, AddComponentValueCopiesOrMovesFromTheSource) {
    const Entity a = ecs.CreateEntity();
    const Entity b = ecs.CreateEntity();
    Counted source;
    *source.cell = 42;
    auto* copied = static_cast<Counted*>(ecs.AddComponentValue(a, counted, &source, false));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(*copied->cell, 42);
    EXPECT_NE(copied->cell, source.cell);
    auto* moved = static_cast<Counted*>(ecs.AddComponentValue(b, counted, &source, true));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(*moved->cell, 42);
    EXPECT_EQ(source.cell, nullptr) << "the moved-from source is the caller's, emptied";
    EXPECT_EQ(log, (std::vector<std::string>{"created2:0", "created2:1"}));
    EXPECT_EQ(ecs.AddComponentValue(a, counted, moved, false), nullptr);
    EXPECT_EQ(Counted::liveCells, 2);
}

// One signature change per call, whatever the number of components it adds.
TEST_F(EcsComponentOperations, ApplySignatureConstructsWhatItAddsAndTellsNoCreatedObserver) {
    Tagged(0);
    // A row of the group the entity will move to, poisoned and freed.
    const Entity spare = ecs.CreateEntity();
    ecs.ApplySignature(spare, Mask({tag, vec, counted}));
    Poison(ecs, spare, vec);
    ecs.DestroyEntity(spare);

    const Entity e = Tagged(3);
    *static_cast<Counted*>(ecs.AddComponentDefault(e, counted))->cell = 9;
    log.clear();
    const int movedBefore = Counted::moved;
    EXPECT_TRUE(ecs.ApplySignature(e, ecs.GetSignature(e)).IsEmpty());
    EXPECT_TRUE(log.empty());

    EXPECT_EQ(ecs.ApplySignature(e, Mask({tag, vec, counted})), Mask({vec}));
    EXPECT_EQ(log, (std::vector<std::string>{"moved0:2", "moved2:2"})) << "kept values move; no created observer";
    EXPECT_EQ(Counted::moved - movedBefore, 1) << "one row move";
    const Vec3* added = Component<Vec3>(ecs, e, vec);
    EXPECT_EQ(added->x, 0.f);
    EXPECT_EQ(added->z, 0.f);
    EXPECT_EQ(Component<Tag4>(ecs, e, tag)->value, 3u);
    EXPECT_EQ(*Component<Counted>(ecs, e, counted)->cell, 9);

    log.clear();
    EXPECT_EQ(ecs.ApplySignature(e, Mask({vec})), ComponentMask()) << "only removals add nothing";
    EXPECT_EQ(log, (std::vector<std::string>{"removed0:2", "removed2:2", "moved1:2"}));
    EXPECT_EQ(Counted::liveCells, 0);
}

TEST_F(EcsComponentOperations, RemovalsRefuseWhatTheyCannotDo) {
    const Entity e = Tagged(4);
    ecs.AddComponentDefault(e, counted);
    DefaultEcsGroup* group = GroupOf(e);
    const Entity dead = Tagged(5);
    ecs.DestroyEntity(dead);
    log.clear();

    EXPECT_FALSE(ecs.RemoveComponent(dead, tag));
    EXPECT_FALSE(ecs.RemoveComponents(dead, Mask({tag})));
    EXPECT_FALSE(ecs.RemoveComponent(e, vec)) << "absent";
    EXPECT_FALSE(ecs.RemoveComponents(e, Mask({vec}))) << "nothing of the mask";
    EXPECT_FALSE(ecs.RemoveComponents(e, ComponentMask()));
    EXPECT_THROW(ecs.RemoveComponent(e, 256), std::out_of_range);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(GroupOf(e), group) << "nothing moved";
    EXPECT_EQ(RowOf(e), 0);

    EXPECT_TRUE(ecs.RemoveComponents(e, Mask({tag, vec})));
    EXPECT_EQ(ecs.GetSignature(e), Mask({counted}));
    EXPECT_TRUE(ecs.RemoveComponent(e, counted));
    EXPECT_EQ(log, (std::vector<std::string>{"removed0:0", "moved2:0", "removed2:0"}));
    EXPECT_EQ(Counted::liveCells, 0);
    EXPECT_TRUE(ecs.IsAlive(e)) << "without components, still alive";
    EXPECT_EQ(GroupOf(e), nullptr);
    EXPECT_EQ(RowOf(e), -1);
}

using EcsSharedComponents = Observed;

TEST_F(EcsSharedComponents, KeysSplitGroupsAndCountTheirHolders) {
    const Entity a = Tagged(1);
    const Entity b = Tagged(2);
    Colour red;
    red.rgb = 0xFF0000;
    ASSERT_TRUE(ecs.SetSharedComponent(a, ColourKey(1), &red));
    Colour other;
    other.rgb = 0x123456;
    ASSERT_TRUE(ecs.SetSharedComponent(b, ColourKey(1), &other));
    EXPECT_EQ(Colour::copies, 1) << "the second holder of a key does not copy its value";
    EXPECT_EQ(ecs.GetSharedReferenceCount(ColourKey(1)), 2);
    EXPECT_EQ(GroupOf(a), GroupOf(b));
    EXPECT_NE(GroupOf(a), ecs.FindGroup(Vant::EcsGroupKey{Mask({tag}), 0})) << "the key makes its own group";
    EXPECT_EQ(GroupOf(a)->GetSharedKeys().size(), 1u);

    log.clear();
    Colour blue;
    blue.rgb = 0x0000FF;
    ASSERT_TRUE(ecs.SetSharedComponent(b, ColourKey(2), &blue));
    EXPECT_EQ(log, (std::vector<std::string>{"moved0:1"}));
    EXPECT_NE(GroupOf(a), GroupOf(b));
    EXPECT_EQ(ecs.GetEntityInfo(b.GetIndex()).sharedKeys.size(), 1u) << "a key of the same type gives way";
    EXPECT_EQ(ecs.GetSharedReferenceCount(ColourKey(1)), 1);
    EXPECT_EQ(ecs.GetSharedReferenceCount(ColourKey(2)), 1);
    EXPECT_EQ(Component<Tag4>(ecs, b, tag)->value, 2u);

    // The same key again: the entity stays where it is, whole.
    DefaultEcsGroup* before = GroupOf(b);
    ASSERT_TRUE(ecs.SetSharedComponent(b, ColourKey(2), &blue));
    EXPECT_EQ(GroupOf(b), before);
    EXPECT_EQ(before->GetEntities().size(), 1u);
    EXPECT_EQ(ecs.GetSharedReferenceCount(ColourKey(2)), 1);
    EXPECT_EQ(Component<Tag4>(ecs, b, tag)->value, 2u);

    EXPECT_EQ(Colour::live, 3 + 2) << "three locals, two stored values";
    ecs.DestroyEntity(a);
    EXPECT_EQ(ecs.GetSharedReferenceCount(ColourKey(1)), 0);
    EXPECT_EQ(ecs.GetSharedValueCount(), 1u);
    EXPECT_EQ(Colour::live, 3 + 1) << "the last holder's going destroys the value";
    ecs.Clear();
    EXPECT_EQ(ecs.GetSharedValueCount(), 0u);
    EXPECT_EQ(Colour::live, 3);
}

TEST_F(EcsSharedComponents, AKeyAloneMakesAGroupAndBadRequestsChangeNothing) {
    const Entity bare = ecs.CreateEntity();
    Colour grey;
    ASSERT_TRUE(ecs.SetSharedComponent(bare, ColourKey(7), &grey));
    ASSERT_NE(GroupOf(bare), nullptr);
    EXPECT_EQ(GroupOf(bare)->GetColumnCount(), 0);
    EXPECT_TRUE(ecs.GetSignature(bare).IsEmpty());
    auto* added = static_cast<Tag4*>(ecs.AddComponentDefault(bare, tag));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(GroupOf(bare)->GetSharedKeys().size(), 1u) << "the key travels with the entity";

    const SharedComponentKey unknown = (SharedComponentKey(1) << 32) | 0x1234u;
    {
        VantTest::LogCapture capture;
        EXPECT_FALSE(ecs.SetSharedComponent(bare, unknown, &grey));
        ecs.ReleaseSharedComponent(unknown);
        const std::string out = capture.Take();
        EXPECT_NE(out.find("ERROR: SetSharedComponent"), std::string::npos) << out;
        EXPECT_NE(out.find("WARNING: ReleaseSharedComponent"), std::string::npos) << out;
    }
    EXPECT_FALSE(ecs.SetSharedComponent(Entity(), ColourKey(7), &grey));
    EXPECT_EQ(ecs.GetSharedReferenceCount(ColourKey(7)), 1);
    EXPECT_EQ(ecs.GetEntityInfo(bare.GetIndex()).sharedKeys.size(), 1u);
}

using EcsCopyAndClear = Observed;

TEST_F(EcsCopyAndClear, ACopyHasTheSameHandlesAndItsOwnValues) {
    const Entity a = Tagged(10);
    *static_cast<Counted*>(ecs.AddComponentDefault(a, counted))->cell = 11;
    const Entity bare = ecs.CreateEntity();
    const Entity b = Tagged(20);
    Colour colour;
    ecs.SetSharedComponent(b, ColourKey(3), &colour);
    const Entity gone = Tagged(30);
    ecs.DestroyEntity(gone);
    const Entity reborn = ecs.CreateEntity(Entity::Make(gone.GetIndex(), 6));
    static_cast<Vec3*>(ecs.AddComponentDefault(reborn, vec))->y = 2.5f;
    ecs.SetChangeVersion(12);
    log.clear();
    createdAt.clear();

    Ecs copy(ecs);
    EXPECT_EQ(copy.GetChangeVersion(), 12u);
    EXPECT_EQ(&copy.GetTypeRegistry(), &registry);
    for (std::int32_t id : {tag, vec, counted})
        EXPECT_EQ(copy.GetComponentManager(id), ecs.GetComponentManager(id)) << "managers are shared";
    EXPECT_EQ(copy.GetRegistrationOrder(), ecs.GetRegistrationOrder());
    EXPECT_EQ(copy.GetComponentIdRegistry().FindId(Vant::MakeTypeHash("Counted")), static_cast<std::uint32_t>(counted));

    for (Entity e : {a, b, reborn}) {
        EXPECT_TRUE(copy.IsAlive(e)) << e.GetHandle();
        EXPECT_EQ(copy.GetSignature(e), ecs.GetSignature(e));
    }
    Vant::Vector<Entity> listed;
    copy.GetEntities(listed);
    EXPECT_EQ(listed, (Vant::Vector<Entity>{a, b, reborn})) << "entities without components are not copied";
    EXPECT_TRUE(copy.GetSignature(bare).IsEmpty());
    EXPECT_EQ(Component<Tag4>(copy, b, tag)->value, 20u);
    EXPECT_EQ(Component<Vec3>(copy, reborn, vec)->y, 2.5f);
    Counted* original = Component<Counted>(ecs, a, counted);
    Counted* duplicate = Component<Counted>(copy, a, counted);
    EXPECT_EQ(*duplicate->cell, 11);
    EXPECT_NE(duplicate->cell, original->cell);
    EXPECT_EQ(copy.GetEntityInfo(b.GetIndex()).sharedKeys.size(), 0u) << "no shared components in a copy";
    EXPECT_EQ(copy.GetSharedValueCount(), 0u);
    EXPECT_TRUE(copy.GetSingletons().set.empty());

    // Managers are shared, so the source's observers hear of the copy's components: id by id, each
    // in index order, and nothing moves.
    EXPECT_EQ(log, (std::vector<std::string>{"created0:0", "created0:2", "created1:3", "created2:0"}));
    EXPECT_EQ(createdAt.back(), duplicate);

    copy.Clear();
    EXPECT_EQ(Counted::liveCells, 1) << "the source's value is its own";
    EXPECT_EQ(*original->cell, 11);
}

TEST_F(EcsCopyAndClear, ClearForgetsEveryEntityAndSharedValue) {
    for (std::uint32_t i = 0; i < 5; ++i) {
        const Entity e = Tagged(i);
        ecs.AddComponentDefault(e, counted);
        Colour colour;
        ecs.SetSharedComponent(e, ColourKey(i % 2), &colour);
    }
    log.clear();
    ecs.Clear();
    EXPECT_TRUE(log.empty()) << "removed observers were dropped first";
    EXPECT_EQ(Counted::liveCells, 0);
    EXPECT_EQ(Colour::live, 0);
    EXPECT_EQ(ecs.GetSharedValueCount(), 0u);
    EXPECT_EQ(ecs.GetEntityTableSize(), 0u);
    EXPECT_EQ(ecs.CreateEntity(), Entity(0));
}

using EcsEntityLists = Observed;

TEST_F(EcsEntityLists, ListsFollowIndexOrderAndSkipTheDead) {
    const Entity e0 = Tagged(0);
    const Entity bare = ecs.CreateEntity();
    const Entity e2 = Tagged(2);
    ecs.AddComponentDefault(e2, vec);
    const Entity dead = Tagged(3);
    ecs.DestroyEntity(dead);
    const Entity e4 = ecs.CreateEntity();
    ecs.AddComponentDefault(e4, vec);

    Vant::Vector<Entity> out;
    ecs.GetEntities(out);
    EXPECT_EQ(out, (Vant::Vector<Entity>{e0, e2, e4}));
    out.clear();
    ecs.GetEntitiesWithMask(out, Mask({vec}));
    EXPECT_EQ(out, (Vant::Vector<Entity>{e2, e4}));
    out.clear();
    ecs.GetEntitiesWithMask(out, ComponentMask());
    EXPECT_EQ(out, (Vant::Vector<Entity>{e0, bare, e2, e4})) << "the empty mask: every live entity";

    const Vant::Vector<Entity> list{e4, dead, e2, e0, Entity(), Entity(900)};
    out.assign(1, e0);
    ecs.FilterEntities(out, list, Mask({tag}));
    EXPECT_EQ(out, (Vant::Vector<Entity>{e0, e2, e0})) << "appended in the list's order";

    Vant::Vector<Entity> unsorted{Entity::Make(9, 1), Entity::Make(2, 7), Entity::Make(5, 0)};
    Ecs::SortEntitiesByIndex(unsorted);
    EXPECT_EQ(unsorted, (Vant::Vector<Entity>{Entity::Make(2, 7), Entity::Make(5, 0), Entity::Make(9, 1)}));
}

TEST_F(EcsEntityLists, ReflectedTypesGetPlainManagers) {
    const Vant::TypeHash hash = Vant::TypeHashOf<Colour>();
    const std::int32_t id = ecs.RegisterComponentType(hash);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(ecs.RegisterComponentType(hash), 3) << "registered once";
    EXPECT_EQ(ecs.GetRegistrationOrder().size(), 4u);
    EXPECT_EQ(ecs.RegisterComponentType(Vant::MakeTypeHash("NotReflected")), -1);
    EXPECT_EQ(ecs.GetComponentIdRegistry().FindId(Vant::MakeTypeHash("NotReflected")),
              Vant::ComponentIdRegistry::kNoId);

    const Vant::ComponentManagerBase* manager = ecs.GetComponentManager(id);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetTypeHash(), hash);
    EXPECT_EQ(manager->GetComponentSize(), sizeof(Colour));
    EXPECT_EQ(manager->GetComponentMask(), Mask({id}));
    const Entity e = ecs.CreateEntity();
    Colour::live = 0;
    ASSERT_NE(ecs.AddComponentDefault(e, id), nullptr);
    EXPECT_EQ(Colour::live, 1) << "constructed through the reflected type";
    ecs.DestroyEntity(e);
    EXPECT_EQ(Colour::live, 0);

    std::vector<std::int32_t> seen;
    ecs.ForEachComponentManager([&](std::int32_t visited, Vant::ComponentManagerBase* m) {
        seen.push_back(visited);
        EXPECT_EQ(m, ecs.GetComponentManager(visited));
    });
    EXPECT_EQ(seen, (std::vector<std::int32_t>{tag, vec, counted, id}));
}

using EcsGroupReuse = Observed;

// Rows that move between groups hand chunks from the shrinking group to the growing one.
TEST_F(EcsGroupReuse, AReleasedChunkServesTheNextGroupThatGrows) {
    std::vector<Entity> made;
    for (int i = 0; i < 4097; ++i)
        made.push_back(Tagged(static_cast<std::uint32_t>(i)));
    DefaultEcsGroup* tags = GroupOf(made[0]);
    ASSERT_EQ(tags->GetChunks().size(), 2u);
    void* second = tags->GetChunks()[1].data;
    Poison(ecs, made.back(), tag);
    ecs.DestroyEntity(made.back());
    EXPECT_EQ(tags->GetChunks().size(), 1u);
    const Entity other = ecs.CreateEntity();
    auto* slot = static_cast<Vec3*>(ecs.AddComponent(other, vec));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(GroupOf(other)->GetChunks()[0].data, second);
    EXPECT_NE(slot->x, 0.f) << "a kept chunk holds what it held";

    // Released chunks stay until a removal pass gives back half of those beyond the spare count.
    std::vector<void*> chunks;
    for (std::uint32_t i = 0; i < 4 * Ecs::kSpareChunks; ++i)
        chunks.push_back(ecs.TakeChunk());
    for (void* chunk : chunks)
        ecs.ReturnChunk(chunk);
    EXPECT_NE(Vant::PageAllocator::GetRegionSize(chunks.back()), 0u);
    ecs.RemoveEmptyStorageGroups(1);
    EXPECT_EQ(Vant::PageAllocator::GetRegionSize(chunks.back()), 0u);
    EXPECT_NE(Vant::PageAllocator::GetRegionSize(chunks[2 * Ecs::kSpareChunks - 1]), 0u);
    ecs.RemoveEmptyStorageGroups(1);
    ecs.RemoveEmptyStorageGroups(1);
    EXPECT_EQ(Vant::PageAllocator::GetRegionSize(chunks[Ecs::kSpareChunks]), 0u);
    EXPECT_EQ(ecs.TakeChunk(), chunks[Ecs::kSpareChunks - 1]);
    ecs.ReturnChunk(chunks[Ecs::kSpareChunks - 1]);
}

// Signature changes remember the groups they found; a removed group must not be found again.
TEST_F(EcsGroupReuse, RemovedGroupsAreNotReusedByLaterChanges) {
    const Entity e = Tagged(1);
    ecs.AddComponentDefault(e, vec);
    ecs.RemoveComponent(e, vec);
    ecs.RemoveEmptyStorageGroups(0);
    EXPECT_EQ(ecs.FindGroup(Vant::EcsGroupKey{Mask({tag, vec}), 0}), nullptr);
    ASSERT_NE(ecs.AddComponentDefault(e, vec), nullptr);
    EXPECT_EQ(ecs.FindGroup(Vant::EcsGroupKey{Mask({tag, vec}), 0}), GroupOf(e));
    EXPECT_EQ(Component<Tag4>(ecs, e, tag)->value, 1u);
}

} // namespace EcsOperationsTest
