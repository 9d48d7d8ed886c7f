#include "engine/vant/entity/camera/CameraUpdateSystem.h"

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

CameraUpdateSystem::CameraUpdateSystem() = default;
CameraUpdateSystem::~CameraUpdateSystem() = default;

const char* CameraUpdateSystem::GetTypeName() const { return "CameraUpdateSystem"; }

TypeHash CameraUpdateSystem::GetTypeHash() const { return MakeTypeHash("CameraUpdateSystem"); }

void CameraUpdateSystem::Init(World& world) {
    static constexpr char kTransformSystemName[] = "TransformSystem";
    AddDependency(kTransformSystemName, sizeof(kTransformSystemName) - 1);
    world.CreateComponentManager<TransformComponent>();
    m_readMask = world.MakeSignature<TransformComponent>();
    world.CreateComponentManager<CameraComponent>();
    m_writeMask = world.MakeSignature<CameraComponent>();
}

void CameraUpdateSystem::Update(float) {
    m_world->ForEach<CameraComponent, const TransformComponent>(
        [](Entity, CameraComponent& camera, const TransformComponent& transform) {
            camera.SetTransform(transform.world.position, transform.world.orientation);
        });
}

void RegisterCameraUpdateSystemType(TypeRegistry& registry) { registry.GetType<CameraUpdateSystem>(); }

namespace CameraUpdateSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(CameraUpdateSystem, &RegisterCameraUpdateSystemType);
} // namespace CameraUpdateSystemRegistration

} // namespace Vant
