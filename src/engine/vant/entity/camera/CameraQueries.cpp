#include "engine/vant/entity/camera/CameraQueries.h"

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {

namespace {

bool IsActiveWorldCamera(const CameraComponent& camera) { return camera.IsActive() && camera.GetIndex() == 0; }

bool IsFrustumComputed(const Math::Frustum& frustum) {
    for (const Math::Plane& plane : frustum.planes)
        if (plane.normal.x != 0.0f || plane.normal.y != 0.0f || plane.normal.z != 0.0f)
            return true;
    return false;
}

} // namespace

bool CameraFrustums::IsSphereVisible(const Math::Vector3& centre, float radius) const {
    for (const Math::Frustum& frustum : m_frustums) {
        bool inside = true;
        for (const Math::Plane& plane : frustum.planes)
            if (!(plane.normal.Dot(centre) + plane.distance >= -radius)) {
                inside = false;
                break;
            }
        if (inside)
            return true;
    }
    return false;
}

std::pair<const CameraComponent*, Entity> GetActiveCamera(World& world) {
    std::pair<const CameraComponent*, Entity> found(nullptr, Entity());
    world.ForEach<const CameraComponent>([&](Entity e, const CameraComponent& camera) {
        if (IsActiveWorldCamera(camera))
            found = {&camera, e};
    });
    return found;
}

std::pair<CameraComponent*, Entity> GetActiveCameraForWrite(World& world) {
    std::pair<CameraComponent*, Entity> found(nullptr, Entity());
    world.ForEach<CameraComponent>([&](Entity e, CameraComponent& camera) {
        if (IsActiveWorldCamera(camera))
            found = {&camera, e};
    });
    return found;
}

CameraFrustums CollectActiveCameraFrustums(World& world) {
    CameraFrustums frustums;
    world.ForEach<const CameraComponent>([&](Entity, const CameraComponent& camera) {
        if (IsActiveWorldCamera(camera) && IsFrustumComputed(camera.GetCullingFrustum()))
            frustums.Add(camera.GetCullingFrustum());
    });
    return frustums;
}

bool IsSphereVisibleByActiveCameras(World& world, const Math::Vector3& centre, float radius) {
    return CollectActiveCameraFrustums(world).IsSphereVisible(centre, radius);
}

} // namespace Vant
