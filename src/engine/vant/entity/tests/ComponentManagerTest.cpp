#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace {

using Vant::ComponentManagerBase;
using Vant::Entity;

struct Named {
    std::string text = "default";
};

TEST(ComponentManager, APlainManagerStartsEmpty) {
    Vant::SharedPtr<ComponentManagerBase> manager = ComponentManagerBase::Create();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->GetComponentId(), 0);
    EXPECT_EQ(manager->GetComponentSize(), 0u);
    EXPECT_EQ(Vant::ToUint(manager->GetTypeHash()), 0u);
    EXPECT_TRUE(manager->GetComponentMask().IsEmpty());
    EXPECT_EQ(manager->GetOps().construct, nullptr);
    EXPECT_EQ(manager->GetWorldBuses(), nullptr);
    EXPECT_EQ(manager->GetCreatedObservers().GetCount(), 0u);
}

TEST(ComponentManager, ObserversRunInOrderWithHandlesFromOne) {
    auto manager = ComponentManagerBase::Create();
    std::vector<std::string> calls;
    int slotA = 0, slotB = 0;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(manager->GetCreatedObservers().Add([&calls, i](Entity e, void* at) {
            calls.push_back("created" + std::to_string(i) + ":" + std::to_string(e.GetHandle()) + ":" +
                            std::to_string(*static_cast<int*>(at)));
        }),
                  static_cast<std::uint64_t>(i));
    }
    EXPECT_EQ(manager->GetRemovedObservers().Add([&](Entity, void*) { calls.push_back("removed"); }), 1u);
    EXPECT_EQ(manager->GetMovedObservers().Add([&](Entity e, void* from, void* to) {
        calls.push_back(std::string("moved:") + std::to_string(e.GetHandle()) + (from == &slotA ? ":A" : ":?") +
                        (to == &slotB ? ":B" : ":?"));
    }),
              1u);

    slotA = 42;
    manager->OnComponentCreated(Entity(7), 3, &slotA);
    manager->OnComponentMoved(Entity(7), 3, &slotA, &slotB);
    manager->OnComponentRemoved(Entity(7), 3, &slotB);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"created1:7:42", "created2:7:42", "created3:7:42", "moved:7:A:B", "removed"}));

    // The store's clear drops only the removed list and restarts its handles.
    manager->ClearRemovedObservers();
    EXPECT_EQ(manager->GetRemovedObservers().GetCount(), 0u);
    EXPECT_EQ(manager->GetRemovedObservers().GetHandleCounter(), 0u);
    EXPECT_EQ(manager->GetRemovedObservers().Add([](Entity, void*) {}), 1u);
    EXPECT_EQ(manager->GetCreatedObservers().GetCount(), 3u);
    EXPECT_EQ(manager->GetCreatedObservers().Add([](Entity, void*) {}), 4u);
}

TEST(ComponentManager, TypedOperationsFollowTheKindOfType) {
    using Vant::MakeComponentTypeOps;
    // Without data: size 0 and four operations that do nothing.
    const Vant::ComponentTypeOps marker = MakeComponentTypeOps<VantTest::Marker>();
    EXPECT_EQ(marker.size, 0u);
    unsigned char sentinel[4] = {1, 2, 3, 4};
    marker.construct(sentinel);
    marker.moveConstruct(sentinel, sentinel + 1);
    marker.destroy(sentinel);
    EXPECT_EQ(sentinel[0], 1);

    // Plainly copyable: a move copies the bytes and leaves the source as it was.
    const Vant::ComponentTypeOps plain = MakeComponentTypeOps<VantTest::Vec3>();
    EXPECT_EQ(plain.size, sizeof(VantTest::Vec3));
    EXPECT_EQ(plain.alignment, alignof(VantTest::Vec3));
    VantTest::Vec3 from{1, 2, 3}, to{};
    plain.moveConstruct(&to, &from);
    EXPECT_EQ(to.z, 3.0f);
    EXPECT_EQ(from.z, 3.0f);

    // Otherwise the type's own move, copy and destructor.
    const Vant::ComponentTypeOps named = MakeComponentTypeOps<Named>();
    alignas(Named) unsigned char a[sizeof(Named)], b[sizeof(Named)], c[sizeof(Named)];
    named.construct(a);
    reinterpret_cast<Named*>(a)->text = "a long text that does not fit the small buffer";
    named.copyConstruct(b, a);
    named.moveConstruct(c, a);
    EXPECT_EQ(reinterpret_cast<Named*>(b)->text, reinterpret_cast<Named*>(c)->text);
    EXPECT_TRUE(reinterpret_cast<Named*>(a)->text.empty()) << "moved from";
    named.destroy(a);
    named.destroy(b);
    named.destroy(c);

    auto manager = Vant::MakeShared<Vant::ComponentManager<Named>>(Vant::GetAllocatorCore());
    manager->SetTypeOps(named, Vant::MakeTypeHash("Named"), 9);
    EXPECT_EQ(manager->GetComponentMask(), VantTest::Mask({9}));
    EXPECT_EQ(manager->GetComponentAlignment(), alignof(Named));
    EXPECT_THROW(manager->SetTypeOps(named, Vant::MakeTypeHash("Named"), 256), std::out_of_range);
}

TEST(ComponentManager, SetTypeInfoTakesTheReflectedRecordButNotTheMask) {
    Vant::TypeRegistry registry;
    const Vant::Type* type = registry.GetType<Named>();
    auto manager = ComponentManagerBase::Create();
    manager->SetTypeInfo(*type, 17);
    EXPECT_EQ(manager->GetComponentId(), 17);
    EXPECT_TRUE(manager->GetComponentMask().IsEmpty());
    EXPECT_EQ(manager->GetComponentSize(), sizeof(Named));
    EXPECT_EQ(manager->GetComponentAlignment(), alignof(Named));
    EXPECT_EQ(manager->GetTypeHash(), Vant::MakeTypeHash("Named"));

    alignas(Named) unsigned char a[sizeof(Named)], b[sizeof(Named)];
    manager->Construct(a);
    EXPECT_EQ(reinterpret_cast<Named*>(a)->text, "default");
    reinterpret_cast<Named*>(a)->text = "kept";
    manager->CopyConstruct(b, a);
    EXPECT_EQ(reinterpret_cast<Named*>(b)->text, "kept");
    manager->Destroy(a);
    manager->Destroy(b);
}

} // namespace
