#pragma once

// The registration instances of the engine's plain data components, compiled once in
// EngineComponentTypes.cpp: include this header (not ComponentRegistration.h) to create, register
// or file these types.

#include <cstddef>
#include <span>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/EcsBase.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/entity/component/CameraFeedbackShakeComponent.h"
#include "engine/vant/entity/component/CameraShakeComponent.h"
#include "engine/vant/entity/component/EarsComponent.h"
#include "engine/vant/entity/component/EffectReferenceComponent.h"
#include "engine/vant/entity/component/IsAudibleComponent.h"
#include "engine/vant/entity/component/PhysicsDynamicComponent.h"
#include "engine/vant/entity/component/PhysicsKinematicComponent.h"
#include "engine/vant/entity/component/PhysicsStaticComponent.h"
#include "engine/vant/entity/component/PlayerReferenceComponent.h"
#include "engine/vant/entity/component/ShockWaveComponent.h"
#include "engine/vant/entity/component/SpawnPointComponent.h"
#include "engine/vant/entity/type/TypeComponent.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

// One component type's registration, reachable without knowing the type.
struct EngineComponentType {
    const char* name;
    TypeHash typeHash;
    // World::CreateComponentManager<T> with the plain manager.
    bool (*createManager)(World& world);
    // EcsBase::RegisterComponentType<T> with a new plain manager: what a snapshot gets.
    bool (*registerInStore)(EcsBase& store);
};

// Every type of this file, in the order the engine's world set-up creates them.
std::span<const EngineComponentType> GetEngineComponentTypes();
// The entry of the hash, or null.
const EngineComponentType* FindEngineComponentType(TypeHash typeHash);

// The types whose registration instances are compiled once, in EngineComponentTypes.cpp.
#define VANT_ENGINE_COMPONENT_TYPES(X)                                                                                 \
    X(BoundsComponent)                                                                                                 \
    X(CameraFeedbackShakeComponent)                                                                                    \
    X(CameraShakeComponent)                                                                                            \
    X(EarsComponent)                                                                                                   \
    X(EffectReferenceComponent)                                                                                        \
    X(IsAudibleComponent)                                                                                              \
    X(PhysicsDynamicComponent)                                                                                         \
    X(PhysicsKinematicComponent)                                                                                       \
    X(PhysicsStaticComponent)                                                                                          \
    X(PlayerReferenceComponent)                                                                                        \
    X(ShockWaveComponent)                                                                                              \
    X(SpawnPointComponent)                                                                                             \
    X(TypeComponent)

#define VANT_ENGINE_COMPONENT_EXTERN(T)                                                                                \
    extern template bool World::CreateComponentManager<T>();                                                           \
    extern template bool World::RegisterComponentManager<T>(SharedPtr<ComponentManagerBase>);                          \
    extern template bool EcsBase::RegisterComponentType<T>(EcsBase&);                                                  \
    extern template bool EcsBase::RegisterComponentType<T>(EcsBase&, SharedPtr<ComponentManagerBase>);

VANT_ENGINE_COMPONENT_TYPES(VANT_ENGINE_COMPONENT_EXTERN)

#undef VANT_ENGINE_COMPONENT_EXTERN

} // namespace Vant
