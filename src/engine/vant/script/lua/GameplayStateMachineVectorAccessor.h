#pragma once

// The reflected vector of whole gameplay state machines, "Vector_GameplayStateMachine". Machines
// cannot be assigned, so the generic vector accessor (whose erase shifts elements by assignment)
// does not serve: this one rebuilds the later machines one place down by moving. Include this
// header wherever the vector's record may be built, so every build takes this accessor.

#include "engine/vant/script/lua/GameplayStateMachine.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

using GameplayStateMachineVector = Vector<GameplayStateMachine>;

class GameplayStateMachineVectorAccessor final : public ContainerAccessor {
public:
    explicit GameplayStateMachineVectorAccessor(TypeRegistry& registry);
    ~GameplayStateMachineVectorAccessor() override;

    std::uint64_t GetSize(void* container) override;
    void* GetElement(void* container, std::int32_t index) override;
    // Machines are built in place by AppendNew; there is nothing left to insert.
    void Insert(void* container, void* element, const Type* elementType) override;
    // A machine with no states, no world and no owner.
    void* AppendNew(void* container, const Type* elementType) override;
    // An index outside the vector changes nothing.
    void Erase(void* container, std::int32_t index) override;
    void Clear(void* container) override;
};

template <class X, class> struct TypeBuildHooks;
template <> struct TypeBuildHooks<GameplayStateMachineVector, void> {
    static void Extend(Type& type, TypeRegistry& registry);
};

} // namespace Vant

VANT_EXTERN_TYPE(Vant::GameplayStateMachineVector);
