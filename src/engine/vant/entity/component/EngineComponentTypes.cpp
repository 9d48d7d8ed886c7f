#include "engine/vant/entity/component/EngineComponentTypes.h"

#include "engine/vant/entity/ComponentRegistration.h"

namespace Vant {

#define VANT_ENGINE_COMPONENT_INSTANCES(T)                                                                             \
    template bool World::CreateComponentManager<T>();                                                                  \
    template bool World::RegisterComponentManager<T>(SharedPtr<ComponentManagerBase>);                                 \
    template bool EcsBase::RegisterComponentType<T>(EcsBase&);                                                         \
    template bool EcsBase::RegisterComponentType<T>(EcsBase&, SharedPtr<ComponentManagerBase>);

VANT_ENGINE_COMPONENT_TYPES(VANT_ENGINE_COMPONENT_INSTANCES)

#undef VANT_ENGINE_COMPONENT_INSTANCES

namespace {

template <class T> bool CreateEngineComponentManager(World& world) { return world.CreateComponentManager<T>(); }
template <class T> bool RegisterEngineComponentInStore(EcsBase& store) {
    return EcsBase::RegisterComponentType<T>(store);
}

template <class T> constexpr EngineComponentType EngineComponentRow() {
    return {GetStaticTypeName<T>(), TypeHashOf<T>(), &CreateEngineComponentManager<T>,
            &RegisterEngineComponentInStore<T>};
}

// The engine's set-up order of these types; the player reference is the game's, last.
const EngineComponentType kEngineComponentTypes[] = {
    EngineComponentRow<PhysicsKinematicComponent>(),
    EngineComponentRow<PhysicsDynamicComponent>(),
    EngineComponentRow<PhysicsStaticComponent>(),
    EngineComponentRow<SpawnPointComponent>(),
    EngineComponentRow<TypeComponent>(),
    EngineComponentRow<EffectReferenceComponent>(),
    EngineComponentRow<IsAudibleComponent>(),
    EngineComponentRow<EarsComponent>(),
    EngineComponentRow<CameraShakeComponent>(),
    EngineComponentRow<CameraFeedbackShakeComponent>(),
    EngineComponentRow<ShockWaveComponent>(),
    EngineComponentRow<PlayerReferenceComponent>(),
};

} // namespace

std::span<const EngineComponentType> GetEngineComponentTypes() { return kEngineComponentTypes; }

const EngineComponentType* FindEngineComponentType(TypeHash typeHash) {
    for (const EngineComponentType& row : kEngineComponentTypes)
        if (row.typeHash == typeHash)
            return &row;
    return nullptr;
}

} // namespace Vant
