#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/vant/script/lua/GameplayStateMachine.h"
#include "engine/vant/script/lua/GameplayStateMachineVectorAccessor.h"
#include "engine/vant/script/lua/StateMachineTypes.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace GameplayStateMachineVectorTest {

std::vector<std::uint32_t> Owners(const Vant::GameplayStateMachineVector& machines) {
    std::vector<std::uint32_t> owners;
    for (const Vant::GameplayStateMachine& machine : machines)
        owners.push_back(machine.GetOwner().GetHandle());
    return owners;
}

Vant::GameplayStateMachine Owned(std::uint32_t owner, const char* state) {
    Vant::GameplayStateMachine machine(nullptr, Vant::Entity(owner));
    machine.AddState(Vant::MakeUnique<Vant::GameplayState>(Vant::GetAllocatorCore(), Vant::UtfStringView(state)));
    return machine;
}

} // namespace GameplayStateMachineVectorTest

// Grown through reflection the vector gets machines with no states and no owner; erasing keeps the
// others, with their states, in order; clearing empties it.
TEST(GameplayStateMachineVector, TheAccessorGrowsErasesAndClears) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterStateMachineTypes(registry);
    Vant::Type* type = registry.GetType<Vant::GameplayStateMachineVector>();
    EXPECT_STREQ(type->GetName(), "Vector_GameplayStateMachine");
    Vant::ContainerAccessor* accessor = type->GetAccessor();
    ASSERT_NE(accessor, nullptr);
    EXPECT_EQ(accessor->GetElementType(nullptr), registry.GetType<Vant::GameplayStateMachine>());

    Vant::GameplayStateMachineVector machines;
    machines.emplace_back(GameplayStateMachineVectorTest::Owned(1, "A"));
    machines.emplace_back(GameplayStateMachineVectorTest::Owned(2, "B"));
    auto* grown = static_cast<Vant::GameplayStateMachine*>(accessor->AppendNew(&machines, nullptr));
    EXPECT_EQ(grown->GetOwner(), Vant::Entity());
    EXPECT_EQ(grown->GetWorld(), nullptr);
    EXPECT_TRUE(grown->GetStates().empty());
    EXPECT_EQ(accessor->GetSize(&machines), 3u);
    EXPECT_EQ(accessor->GetElement(&machines, 1), &machines[1]);

    accessor->Erase(&machines, 0);
    EXPECT_EQ(GameplayStateMachineVectorTest::Owners(machines),
              (std::vector<std::uint32_t>{2, Vant::Entity().GetHandle()}));
    EXPECT_NE(machines[0].GetState("B"), nullptr);
    for (std::int32_t outside : {-1, 2, 40}) {
        accessor->Erase(&machines, outside);
        EXPECT_EQ(machines.size(), 2u) << outside;
    }
    EXPECT_THROW(accessor->GetElement(&machines, 2), std::exception);
    accessor->Clear(&machines);
    EXPECT_TRUE(machines.empty());
}

// The record copies each machine whole, states included, and destroys them with the vector.
TEST(GameplayStateMachineVector, TheRecordCopiesWholeMachines) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterStateMachineTypes(registry);
    const Vant::Type* type = registry.GetType<Vant::GameplayStateMachineVector>();
    Vant::GameplayStateMachineVector machines;
    machines.emplace_back(GameplayStateMachineVectorTest::Owned(7, "Walk"));

    alignas(Vant::GameplayStateMachineVector) unsigned char storage[sizeof(Vant::GameplayStateMachineVector)];
    type->GetCopyConstruct()(storage, &machines);
    auto* copy = reinterpret_cast<Vant::GameplayStateMachineVector*>(storage);
    ASSERT_EQ(copy->size(), 1u);
    EXPECT_EQ((*copy)[0].GetOwner(), Vant::Entity(7));
    ASSERT_NE((*copy)[0].GetState("Walk"), nullptr);
    EXPECT_NE((*copy)[0].GetState("Walk"), machines[0].GetState("Walk"));
    type->GetDestroy()(storage);
}
