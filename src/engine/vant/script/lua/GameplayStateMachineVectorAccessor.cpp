#include "engine/vant/script/lua/GameplayStateMachineVectorAccessor.h"

#include <new>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

namespace {

GameplayStateMachineVector& MachinesOf(void* container) { return *static_cast<GameplayStateMachineVector*>(container); }

void RegisterGameplayStateMachineVectorType(TypeRegistry& registry) { registry.GetType<GameplayStateMachineVector>(); }

const StaticTypeRegistration g_gameplayStateMachineVectorQueued(TypeHashOf<GameplayStateMachineVector>(),
                                                                &RegisterGameplayStateMachineVectorType);

} // namespace

GameplayStateMachineVectorAccessor::GameplayStateMachineVectorAccessor(TypeRegistry& registry)
    : ContainerAccessor(registry.GetType<GameplayStateMachine>(), PointerKind::None, false) {}

GameplayStateMachineVectorAccessor::~GameplayStateMachineVectorAccessor() = default;

std::uint64_t GameplayStateMachineVectorAccessor::GetSize(void* container) { return MachinesOf(container).size(); }

void* GameplayStateMachineVectorAccessor::GetElement(void* container, std::int32_t index) {
    GameplayStateMachineVector& machines = MachinesOf(container);
    if (index < 0 || static_cast<std::uint64_t>(index) >= machines.size())
        ThrowIndexOutOfRange("vector::at out of range");
    return &machines[static_cast<std::size_t>(index)];
}

void GameplayStateMachineVectorAccessor::Insert(void*, void*, const Type*) {}

void* GameplayStateMachineVectorAccessor::AppendNew(void* container, const Type*) {
    ElementCursor::NoteChange();
    return &MachinesOf(container).emplace_back();
}

void GameplayStateMachineVectorAccessor::Erase(void* container, std::int32_t index) {
    ElementCursor::NoteChange();
    GameplayStateMachineVector& machines = MachinesOf(container);
    if (index < 0 || static_cast<std::uint64_t>(index) >= machines.size())
        return;
    // Each later machine is rebuilt one place down by its (non-throwing) move, then the last goes.
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < machines.size(); ++i) {
        machines[i - 1].~GameplayStateMachine();
        ::new (&machines[i - 1]) GameplayStateMachine(std::move(machines[i]));
    }
    machines.pop_back();
}

void GameplayStateMachineVectorAccessor::Clear(void* container) {
    ElementCursor::NoteChange();
    MachinesOf(container).clear();
}

void TypeBuildHooks<GameplayStateMachineVector, void>::Extend(Type& type, TypeRegistry& registry) {
    Detail::InstallAccessor<GameplayStateMachineVectorAccessor>(type, registry);
}

} // namespace Vant

VANT_INSTANTIATE_TYPE(Vant::GameplayStateMachineVector);
