#include "engine/vant/entity/component/EngineDataComponents.h"

#include <algorithm>
#include <cstddef>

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
#include "engine/vant/entity/type/TypeIds.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

SpawnPointComponent::SpawnPointComponent() : blueprint("") {}

void CameraShakeComponent::Advance(float dt) { time = std::clamp(time + dt, 0.0f, duration); }

namespace {

// Fields are added once: a record that has them is left as it is.
void RegisterSpawnPointComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<SpawnPointComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<IdString>("blueprint", offsetof(SpawnPointComponent, blueprint));
    type->AddField<bool>("disabled", offsetof(SpawnPointComponent, disabled));
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterShockWaveComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<ShockWaveComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<std::uint32_t>("power", offsetof(ShockWaveComponent, power));
    type->AddField<float>("speed", offsetof(ShockWaveComponent, speed));
    type->AddField<float>("radius", offsetof(ShockWaveComponent, radius));
    type->AddField<bool>("unlimited", offsetof(ShockWaveComponent, unlimited));
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterEffectReferenceComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<EffectReferenceComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<Entity>("owner", offsetof(EffectReferenceComponent, owner));
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterEarsComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<EarsComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<bool>("active", offsetof(EarsComponent, active));
    type->AddField<bool>("alwaysForward", offsetof(EarsComponent, alwaysForward));
    type->AddField<Math::Vector3>("lastPos", offsetof(EarsComponent, lastPos));
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterCameraShakeComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<CameraShakeComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<float>("duration", offsetof(CameraShakeComponent, duration));
    type->AddField<float>("radius", offsetof(CameraShakeComponent, radius));
    type->AddField<float>("falloff_radius", offsetof(CameraShakeComponent, falloff_radius));
    type->AddField<float>("power", offsetof(CameraShakeComponent, power));
    type->AddField<float>("time", offsetof(CameraShakeComponent, time));
    type->AddField<float>("frequency", offsetof(CameraShakeComponent, frequency));
    type->AddField<IdString>("group", offsetof(CameraShakeComponent, group));
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterCameraFeedbackShakeComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<CameraFeedbackShakeComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<float>("duration", offsetof(CameraFeedbackShakeComponent, duration));
    type->AddField<float>("power", offsetof(CameraFeedbackShakeComponent, power));
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterTypeComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<TypeComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<std::uint64_t>("type", offsetof(TypeComponent, type)).SetCustomSerializer(&SerializeTypeMaskField);
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterPlayerReferenceComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<PlayerReferenceComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<std::int32_t>("reference_type", offsetof(PlayerReferenceComponent, reference_type));
    type->AddField<std::uint32_t>("player_id", offsetof(PlayerReferenceComponent, player_id));
    TypeRegistry::RefreshTypeFlags(*type);
}

// Tags: records without fields.
template <class T> void RegisterDataTagType(TypeRegistry& registry) { registry.GetType<T>(); }

const StaticTypeRegistration g_spawnPointComponentQueued(TypeHashOf<SpawnPointComponent>(),
                                                         &RegisterSpawnPointComponentType);
const StaticTypeRegistration g_shockWaveComponentQueued(TypeHashOf<ShockWaveComponent>(),
                                                        &RegisterShockWaveComponentType);
const StaticTypeRegistration g_effectReferenceComponentQueued(TypeHashOf<EffectReferenceComponent>(),
                                                              &RegisterEffectReferenceComponentType);
const StaticTypeRegistration g_earsComponentQueued(TypeHashOf<EarsComponent>(), &RegisterEarsComponentType);
const StaticTypeRegistration g_cameraShakeComponentQueued(TypeHashOf<CameraShakeComponent>(),
                                                          &RegisterCameraShakeComponentType);
const StaticTypeRegistration g_cameraFeedbackShakeComponentQueued(TypeHashOf<CameraFeedbackShakeComponent>(),
                                                                  &RegisterCameraFeedbackShakeComponentType);
const StaticTypeRegistration g_typeComponentQueued(TypeHashOf<TypeComponent>(), &RegisterTypeComponentType);
const StaticTypeRegistration g_playerReferenceComponentQueued(TypeHashOf<PlayerReferenceComponent>(),
                                                              &RegisterPlayerReferenceComponentType);
const StaticTypeRegistration g_isAudibleComponentQueued(TypeHashOf<IsAudibleComponent>(),
                                                        &RegisterDataTagType<IsAudibleComponent>);
const StaticTypeRegistration g_physicsDynamicComponentQueued(TypeHashOf<PhysicsDynamicComponent>(),
                                                             &RegisterDataTagType<PhysicsDynamicComponent>);
const StaticTypeRegistration g_physicsKinematicComponentQueued(TypeHashOf<PhysicsKinematicComponent>(),
                                                               &RegisterDataTagType<PhysicsKinematicComponent>);
const StaticTypeRegistration g_physicsStaticComponentQueued(TypeHashOf<PhysicsStaticComponent>(),
                                                            &RegisterDataTagType<PhysicsStaticComponent>);

} // namespace

void RegisterEngineDataComponentTypes(TypeRegistry& registry) {
    RegisterSpawnPointComponentType(registry);
    RegisterShockWaveComponentType(registry);
    RegisterEffectReferenceComponentType(registry);
    RegisterEarsComponentType(registry);
    RegisterCameraShakeComponentType(registry);
    RegisterCameraFeedbackShakeComponentType(registry);
    RegisterTypeComponentType(registry);
    RegisterPlayerReferenceComponentType(registry);
    RegisterDataTagType<IsAudibleComponent>(registry);
    RegisterDataTagType<PhysicsDynamicComponent>(registry);
    RegisterDataTagType<PhysicsKinematicComponent>(registry);
    RegisterDataTagType<PhysicsStaticComponent>(registry);
}

} // namespace Vant
