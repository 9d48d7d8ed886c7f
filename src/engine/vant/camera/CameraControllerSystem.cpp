#include "engine/vant/camera/CameraControllerSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "engine/vant/entity/camera/CameraControllerComponents.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/math/Quaternion.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

namespace {

constexpr float kCameraControlEpsilon = 1.1920929e-7f;

// Flags 4: tuning. Made with the first controller, not at start-up, so that loading the library
// allocates nothing before the host has handed in its allocators.
ConfigVariable<float>& FarClipMaxVariable() {
    static ConfigVariable<float> variable("camera_far_clip_max_distance", 4, 300.0f);
    return variable;
}

ConfigVariable<float>& FarClipMinVariable() {
    static ConfigVariable<float> variable("camera_far_clip_min_distance", 4, 0.0f);
    return variable;
}

Math::Quaternion CameraAxisTurn(const Math::Vector3& axis, float angle) {
    const float s = std::sin(angle * 0.5f);
    return {std::cos(angle * 0.5f), axis.x * s, axis.y * s, axis.z * s};
}

// Where the ray from the camera through a frustum corner meets the level; false when it runs
// parallel to it or away from it.
bool CameraGroundPoint(const Math::Vector3& eye, const Math::Vector3& corner, float level, Math::Vector3& out) {
    Math::Vector3 direction = corner - eye;
    const float length = direction.Length();
    if (length > 1e-8f)
        direction = direction / length;
    if (std::fabs(direction.y) < kCameraControlEpsilon)
        return false;
    const float t = (level - eye.y) / direction.y;
    if (!(t >= 0.0f))
        return false;
    out = eye + direction * t;
    return true;
}

// z on the footprint edge from a towards b, `u` further in x than a; false for an edge without
// extent in x.
bool CameraEdgeZ(const Math::Vector3& a, const Math::Vector3& b, float u, float& z) {
    const float width = b.x - a.x;
    if (width == 0.0f)
        return false;
    z = a.z + (b.z - a.z) * u / width;
    return true;
}

} // namespace

CameraControllerSystem::CameraControllerSystem(const Math::Aabb& worldBox) : m_worldBox(worldBox) {
    FarClipMaxVariable();
    FarClipMinVariable();
}

CameraControllerSystem::~CameraControllerSystem() = default;

const char* CameraControllerSystem::GetTypeName() const { return "CameraControllerSystem"; }

TypeHash CameraControllerSystem::GetTypeHash() const { return MakeTypeHash("CameraControllerSystem"); }

void CameraControllerSystem::Update(float dt) {
    m_dt = dt;
    World& world = *m_world;
    world.ForEach<FreeLookCameraControllerComponent>(
        [this](Entity e, FreeLookCameraControllerComponent& controller) { FreeLook(e, controller); });
    world.ForEach<FollowCameraControllerComponent>(
        [this](Entity e, FollowCameraControllerComponent& controller) { Follow(e, controller); });
    world.ForEach<CameraComponent>([this](Entity, CameraComponent& camera) { FitFarClip(camera); });
}

Math::Quaternion CameraControllerSystem::Rotate(int mode, const Math::Quaternion& q, float yaw, float pitch) {
    const Math::Quaternion pitchTurn = CameraAxisTurn(Math::Vector3::UnitZ(), pitch);
    const Math::Quaternion yawTurn = CameraAxisTurn(Math::Vector3::UnitY(), yaw);
    if (mode == 2)
        return yawTurn * q * pitchTurn;
    return q * yawTurn * pitchTurn;
}

void CameraControllerSystem::FreeLook(Entity e, FreeLookCameraControllerComponent& controller) {
    World& world = *m_world;
    auto* transform = world.GetComponentForWrite<TransformComponent>(e);
    Input input;
    if (!transform || !ReadInput(e, input))
        return;
    const Math::Quaternion& orientation = transform->local.orientation;
    const Math::Vector3 forward = orientation * Math::Vector3::UnitX();
    const Math::Vector3 side = orientation * Math::Vector3::UnitZ();
    const float speed = controller.maxLinearSpeed;
    controller.linearSpeed = speed * input.strafeLeftRight + speed * input.forwardBackward;
    transform->local.position +=
        (side * (speed * input.strafeLeftRight) + forward * (speed * input.forwardBackward)) * m_dt;
    controller.pitchSpeed = input.upDown * controller.maxAngularSpeed;
    controller.yawSpeed = input.leftRight * controller.maxAngularSpeed;
    transform->local.orientation = Rotate(controller.freeLookMode, transform->local.orientation,
                                          -(m_dt * controller.yawSpeed), m_dt * controller.pitchSpeed);
    world.UpdateWorldTransform(e);
    world.UpdateChildrenWorldTransforms(e);
}

void CameraControllerSystem::Follow(Entity e, FollowCameraControllerComponent& controller) {
    World& world = *m_world;
    if (!world.GetComponentForWrite<TransformComponent>(e))
        return;
    if (controller.target.IsValid() && !world.IsAlive(controller.target))
        return;
    const Math::Vector3 direction = controller.GetDirection();
    float distance = controller.distanceToTarget;
    const TransformComponent* targetTransform =
        controller.target.IsValid() ? world.GetComponent<TransformComponent>(controller.target) : nullptr;
    if (targetTransform) {
        const Math::Vector3 target = targetTransform->world.position;
        const Math::Quaternion targetOrientation = targetTransform->world.orientation;
        Input input;
        if (controller.mode != 0) {
            if (ReadInput(e, input)) {
                auto* transform = world.GetComponentForWrite<TransformComponent>(e);
                distance =
                    std::max(distance - input.distance * controller.maxDistanceSpeed, controller.minDistanceToTarget);
                controller.distanceToTarget = distance;
                const float pitchStep = input.upDown * controller.maxAngularSpeed * m_dt;
                const float yawStep = -(input.leftRight * controller.maxAngularSpeed * m_dt);
                Math::Quaternion orientation;
                if (controller.inheritTargetOrientation) {
                    controller.freeLookOrientation =
                        Rotate(controller.mode, controller.freeLookOrientation, yawStep, pitchStep);
                    orientation = targetOrientation * controller.freeLookOrientation;
                } else {
                    controller.freeLookOrientation =
                        Rotate(controller.mode, transform->local.orientation, yawStep, pitchStep);
                    orientation = controller.freeLookOrientation;
                }
                const Math::Vector3 offset =
                    orientation * Math::Vector3(-distance, controller.maxPanning * input.pan[1],
                                                controller.maxPanning * input.pan[0]);
                transform->local.orientation = orientation;
                transform->local.position = target + offset;
            }
        } else {
            auto* transform = world.GetComponentForWrite<TransformComponent>(e);
            transform->local.position = target - direction * distance + controller.offset;
            world.LookAt(e, target + controller.offset);
            if (!controller.cameraLimits.IsEmpty())
                ClampToBox(e, target, controller.cameraLimits);
            world.GetComponentForWrite<TransformComponent>(e)->local.position += controller.localOffset;
        }
    }
    world.UpdateWorldTransform(e);
    world.UpdateChildrenWorldTransforms(e);
}

void CameraControllerSystem::ClampToBox(Entity e, const Math::Vector3& target, const Math::Aabb& box) {
    World& world = *m_world;
    Entity cameraEntity = e;
    CameraComponent* camera = world.GetComponentForWrite<CameraComponent>(e);
    if (!camera) {
        Vector<Entity> children;
        world.GetChildren(e, children, false);
        for (auto it = children.rbegin(); it != children.rend() && !camera; ++it)
            if ((camera = world.GetComponentForWrite<CameraComponent>(*it)))
                cameraEntity = *it;
        // Without a camera there is no footprint to keep in the box.
        if (!camera)
            return;
        world.GetComponentForWrite<TransformComponent>(cameraEntity)->local.position = Math::Vector3();
        world.UpdateWorldTransform(cameraEntity);
        world.UpdateChildrenWorldTransforms(cameraEntity);
    }
    const bool onChild = cameraEntity != e;
    Math::Transform cameraWorld;
    world.GetWorldTransform(cameraEntity, cameraWorld);
    camera->ForceUpdate(cameraWorld);
    Math::Transform before;
    world.GetWorldTransform(e, before);

    const bool orthographic = camera->GetProjectionType() == CameraComponent::kOrthographic;
    Math::Vector3 ground[4];
    for (int i = 0; i < 4; ++i) {
        if (orthographic)
            ground[i] = camera->worldCorners[i];
        else if (!CameraGroundPoint(cameraWorld.position, camera->worldCorners[i], target.y, ground[i]))
            return;
    }
    float xMin = ground[0].x, xMax = ground[0].x, zMin = ground[0].z, zMax = ground[0].z;
    for (const Math::Vector3& g : ground) {
        xMin = std::min(xMin, g.x);
        xMax = std::max(xMax, g.x);
        zMin = std::min(zMin, g.z);
        zMax = std::max(zMax, g.z);
    }
    const float boxMinX = box.center.x - box.halfExtents.x;
    const float boxMaxX = box.center.x + box.halfExtents.x;
    const float boxMinZ = box.center.z - box.halfExtents.z;
    const float boxMaxZ = box.center.z + box.halfExtents.z;

    Math::Vector3 correction;
    // Perspective corrections in x run along the camera's own horizontal axis.
    const Math::Vector3 along =
        orthographic ? Math::Vector3::UnitX() : cameraWorld.orientation.Conjugate() * Math::Vector3::UnitX();
    if (std::fabs(xMax - xMin) <= std::fabs(boxMaxX - boxMinX)) {
        const float over = xMax - boxMaxX;
        const float under = xMin - boxMinX;
        if (over > 0.0f)
            correction = correction - along * over;
        if (under < 0.0f)
            correction = correction - along * under;
    } else {
        // Wider than the box: centred on it.
        correction.x = box.center.x - (xMin + xMax) * 0.5f;
    }
    if (orthographic) {
        if (std::fabs(zMax - zMin) <= std::fabs(boxMaxZ - boxMinZ)) {
            const float over = zMax - boxMaxZ;
            const float under = zMin - boxMinZ;
            if (over > 0.0f)
                correction.z -= over;
            if (under < 0.0f)
                correction.z -= under;
        } else {
            correction.z = box.center.z - (zMin + zMax) * 0.5f;
        }
    } else {
        const float x = target.x;
        float zA = 0.0f;
        float zB = 0.0f;
        // Read where the footprint will be once the x correction has moved it.
        bool edges;
        if (ground[2].x < boxMinX)
            edges = CameraEdgeZ(ground[2], ground[1], x - boxMinX, zB) &&
                    CameraEdgeZ(ground[3], ground[0], x - boxMinX, zA);
        else if (ground[1].x > boxMaxX)
            edges = CameraEdgeZ(ground[1], ground[2], x - boxMaxX, zB) &&
                    CameraEdgeZ(ground[0], ground[3], x - boxMaxX, zA);
        else
            edges = CameraEdgeZ(ground[2], ground[1], x - ground[2].x, zB) &&
                    CameraEdgeZ(ground[3], ground[0], x - ground[2].x, zA);
        // An edge without extent in x has no z to read: no correction in z.
        if (edges) {
            if (zA - boxMaxZ > 0.0f)
                correction.z -= zA - boxMaxZ;
            if (zB - boxMinZ < 0.0f)
                correction.z -= zB - boxMinZ;
        }
    }

    if (onChild)
        world.GetComponentForWrite<TransformComponent>(cameraEntity)->local.position = correction;
    else
        world.GetComponentForWrite<TransformComponent>(e)->local.position = before.position + correction;
    world.UpdateWorldTransform(e);
    world.UpdateChildrenWorldTransforms(e);
    world.GetWorldTransform(cameraEntity, cameraWorld);
    camera->ForceUpdate(cameraWorld);
}

void CameraControllerSystem::FitFarClip(CameraComponent& camera) const {
    if (!camera.IsActive() || camera.GetProjectionType() != CameraComponent::kPerspective)
        return;
    const float level = m_worldBox.center.y - m_worldBox.halfExtents.y;
    // The bottom face's normal from two of its edges: none for a box without width or depth.
    const Math::Vector3 width(2.0f * m_worldBox.halfExtents.x, 0.0f, 0.0f);
    const Math::Vector3 depth(0.0f, 0.0f, 2.0f * m_worldBox.halfExtents.z);
    Math::Vector3 normal = width.Cross(depth);
    if (normal.Length() > kCameraControlEpsilon)
        normal.Normalize();
    else
        normal = Math::Vector3();
    const float screen[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    float farthest = 0.0f;
    for (const auto& point : screen) {
        Math::Vector3 origin;
        Math::Vector3 direction;
        camera.ScreenToRay(point[0], point[1], origin, direction);
        if (!(std::fabs(normal.Dot(direction)) >= kCameraControlEpsilon))
            continue;
        const float t = (level - origin.y) / direction.y;
        if (t >= 0.0f)
            farthest = std::max(farthest, t);
    }
    const float maxDistance = FarClipMaxVariable().Get();
    const float far =
        farthest == 0.0f ? maxDistance : std::max(std::min(farthest, maxDistance), FarClipMinVariable().Get());
    camera.SetFarClipDistance(far);
}

void RegisterCameraControllerSystemType(TypeRegistry& registry) { registry.GetType<CameraControllerSystem>(); }

namespace CameraControllerSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(CameraControllerSystem, &RegisterCameraControllerSystemType);
} // namespace CameraControllerSystemRegistration

} // namespace Vant
