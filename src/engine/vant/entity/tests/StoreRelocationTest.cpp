#include <gtest/gtest.h>

#include <cstdint>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/LinearEcs.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace StoreRelocationTest {

using Vant::ComponentAccess;
using Vant::Entity;
using VantTest::CopiedOnMove;
using VantTest::Counted;

// A value whose move copies must not keep its storage at the slot it left: every store path that
// moves a row leaves exactly one live cell per component still on an entity.
struct RelocationStores {
    Vant::Ecs ecs;
    std::int32_t owned = -1;
    std::int32_t tag = -1;
    std::int32_t vec = -1;
};

int& CellOf(Vant::Ecs& ecs, Entity e, std::int32_t id) {
    return *static_cast<CopiedOnMove*>(ecs.GetComponent(e, id, ComponentAccess::Read))->cell;
}

Entity Owning(RelocationStores& s, int value) {
    const Entity e = s.ecs.CreateEntity();
    *static_cast<CopiedOnMove*>(s.ecs.AddComponentDefault(e, s.owned))->cell = value;
    return e;
}

struct RelocationCase {
    const char* name;
    // Runs the store operations; returns how many components of the type are still on entities
    // and checks that their values survived.
    int (*run)(RelocationStores&);
};

const RelocationCase kRelocationCases[] = {
    {"a gained component moves the row to another group",
     [](RelocationStores& s) {
         const Entity e = Owning(s, 7);
         s.ecs.AddComponentDefault(e, s.tag);
         s.ecs.AddComponentDefault(e, s.vec);
         EXPECT_EQ(CellOf(s.ecs, e, s.owned), 7);
         return 1;
     }},
    {"a lost component moves the row to another group",
     [](RelocationStores& s) {
         const Entity e = Owning(s, 8);
         s.ecs.AddComponentDefault(e, s.tag);
         EXPECT_TRUE(s.ecs.RemoveComponent(e, s.tag));
         EXPECT_EQ(CellOf(s.ecs, e, s.owned), 8);
         return 1;
     }},
    {"the last row fills the hole a destroyed entity leaves",
     [](RelocationStores& s) {
         const Entity first = Owning(s, 1);
         Owning(s, 2);
         const Entity last = Owning(s, 3);
         s.ecs.DestroyEntity(first);
         EXPECT_EQ(CellOf(s.ecs, last, s.owned), 3);
         return 2;
     }},
    {"the last row fills the hole a row that moved on leaves",
     [](RelocationStores& s) {
         const Entity first = Owning(s, 4);
         const Entity last = Owning(s, 5);
         s.ecs.AddComponentDefault(first, s.tag);
         EXPECT_EQ(CellOf(s.ecs, first, s.owned), 4);
         EXPECT_EQ(CellOf(s.ecs, last, s.owned), 5);
         return 2;
     }},
};

TEST(StoreRelocation, ARowMoveEndsTheValueItLeavesBehind) {
    for (const RelocationCase& c : kRelocationCases) {
        SCOPED_TRACE(c.name);
        CopiedOnMove::liveCells = 0;
        {
            RelocationStores s;
            s.owned = VantTest::RegisterComponent<CopiedOnMove>(s.ecs, "CopiedOnMove");
            s.tag = VantTest::RegisterComponent<VantTest::Tag4>(s.ecs, "Tag4");
            s.vec = VantTest::RegisterComponent<VantTest::Vec3>(s.ecs, "Vec3");
            const int onEntities = c.run(s);
            EXPECT_EQ(CopiedOnMove::liveCells, onEntities);
        }
        EXPECT_EQ(CopiedOnMove::liveCells, 0) << "the store's end destroys the rest";
    }
}

// Managers whose operations come from the reflected record rather than the typed table relocate
// the same way.
TEST(StoreRelocation, ManagersFromTheReflectedRecordEndTheSourceToo) {
    CopiedOnMove::liveCells = 0;
    {
        Vant::TypeRegistry registry;
        registry.GetType<CopiedOnMove>();
        Vant::Ecs ecs;
        const std::int32_t owned = ecs.RegisterComponentType(Vant::TypeHashOf<CopiedOnMove>(), &registry);
        ASSERT_GE(owned, 0);
        EXPECT_EQ(ecs.GetComponentManager(owned)->GetOps().relocate, nullptr) << "move, then destroy";
        const std::int32_t tag = VantTest::RegisterComponent<VantTest::Tag4>(ecs, "Tag4");
        const Entity first = ecs.CreateEntity();
        const Entity last = ecs.CreateEntity();
        for (Entity e : {first, last})
            ecs.AddComponentDefault(e, owned);
        ecs.AddComponentDefault(first, tag);
        ecs.DestroyEntity(first);
        EXPECT_EQ(CopiedOnMove::liveCells, 1);
        EXPECT_NE(ecs.GetComponent(last, owned, ComponentAccess::Read), nullptr);
    }
    EXPECT_EQ(CopiedOnMove::liveCells, 0);
}

TEST(StoreRelocation, TheLinearStoreEndsTheElementThatFillsAHole) {
    CopiedOnMove::liveCells = 0;
    {
        Vant::LinearEcs store;
        Vant::LinearEcs::RegisterComponentType<CopiedOnMove>(store);
        const std::int32_t owned = store.FindComponentManager(Vant::TypeHashOf<CopiedOnMove>())->GetComponentId();
        const Entity a = store.CreateEntity(), b = store.CreateEntity(), c = store.CreateEntity();
        for (Entity e : {a, b, c})
            *static_cast<CopiedOnMove*>(store.AddComponentConstructed(e, owned))->cell = static_cast<int>(e.GetIndex());
        EXPECT_TRUE(store.RemoveComponent(a, owned));
        EXPECT_EQ(CopiedOnMove::liveCells, 2);
        EXPECT_EQ(*static_cast<CopiedOnMove*>(store.GetComponent(c, owned, ComponentAccess::Read))->cell,
                  static_cast<int>(c.GetIndex()));
    }
    EXPECT_EQ(CopiedOnMove::liveCells, 0);
}

// The typed operations: a relocation of a value with a real move hands its cell over and ends the
// empty source; plain data is copied as bytes; a type without data does nothing.
TEST(StoreRelocation, TypedOperationsRelocateByKind) {
    Counted::ResetCounts();
    const Vant::ComponentTypeOps counted = Vant::MakeComponentTypeOps<Counted>();
    alignas(Counted) unsigned char from[sizeof(Counted)];
    alignas(Counted) unsigned char to[sizeof(Counted)];
    counted.construct(from);
    int* cell = reinterpret_cast<Counted*>(from)->cell;
    counted.relocate(to, from);
    EXPECT_EQ(reinterpret_cast<Counted*>(to)->cell, cell);
    EXPECT_EQ(Counted::destroyed, 1) << "the emptied source";
    EXPECT_EQ(Counted::liveCells, 1);
    counted.destroy(to);
    EXPECT_EQ(Counted::liveCells, 0);
    Counted::ResetCounts();

    EXPECT_EQ(Vant::MakeComponentTypeOps<VantTest::Vec3>().relocate,
              Vant::MakeComponentTypeOps<VantTest::Vec3>().moveConstruct);
    EXPECT_EQ(Vant::MakeComponentTypeOps<VantTest::Marker>().relocate,
              Vant::MakeComponentTypeOps<VantTest::Marker>().moveConstruct);
}

} // namespace StoreRelocationTest
