#pragma once

#include <cstdint>

#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/math/Quaternion.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class TypeRegistry;

// A camera placed relative to a target entity: at a fixed distance and direction, or driven by the
// free-look mapper's input (mode non-zero, the value being the rotation mode).
struct FollowCameraControllerComponent {
    // A negative half extent: no limit.
    Math::Aabb cameraLimits;
    // Kept relative to the target while inheritTargetOrientation is set.
    Math::Quaternion freeLookOrientation;
    Math::Vector3 offset;
    Math::Vector3 localOffset;
    // Written by SetDirection; the controller does not read it.
    Math::Vector3 up;
    float maxAngularSpeed = 6.0f;
    float pitchAngle = 0.0f;
    float yawAngle = 0.0f;
    float distanceToTarget = 10.0f;
    float minDistanceToTarget = 0.1f;
    float maxDistanceSpeed = 3.0f;
    float maxPanning = 0.0f;
    Entity target;
    std::uint8_t mode = 0;
    bool inheritTargetOrientation = false;

    Entity GetTarget() const { return target; }
    // A new target starts without an offset.
    void SetTarget(Entity e) {
        target = e;
        offset = Math::Vector3();
    }
    float GetDistanceToTarget() const { return distanceToTarget; }
    void SetDistanceToTarget(float value) { distanceToTarget = value; }
    float GetMinDistanceToTarget() const { return minDistanceToTarget; }
    float GetMaxDistanceSpeed() const { return maxDistanceSpeed; }
    float GetMaxAngularSpeed() const { return maxAngularSpeed; }
    float GetMaxPanning() const { return maxPanning; }
    std::uint8_t GetMode() const { return mode; }
    bool GetInheritTargetOrientation() const { return inheritTargetOrientation; }
    const Math::Vector3& GetOffset() const { return offset; }
    void SetOffset(const Math::Vector3& value) { offset = value; }
    const Math::Vector3& GetLocalOffset() const { return localOffset; }
    void SetLocalOffset(const Math::Vector3& value) { localOffset = value; }
    void SetPitchAngle(float radians) { pitchAngle = radians; }
    void SetYawAngle(float radians) { yawAngle = radians; }

    // From the target towards the camera's look: (cos yaw cos pitch, sin pitch, sin yaw cos pitch).
    Math::Vector3 GetDirection() const;
    // The two angles of the direction, and the up vector of a look along it (+Y for a zero vector).
    void SetDirection(const Math::Vector3& direction);
};

// A camera flown by the free-look mapper's axes; the first three are written every step.
struct FreeLookCameraControllerComponent {
    float linearSpeed = 0.0f;
    float pitchSpeed = 0.0f;
    float yawSpeed = 0.0f;
    float maxLinearSpeed = 10.0f;
    float maxAngularSpeed = 15.0f;
    // 2 yaws about the world's up axis; any other value about the camera's own.
    std::uint8_t freeLookMode = 2;
};

// Files the two components' fields. Queued at static initialisation.
void RegisterCameraControllerComponentTypes(TypeRegistry& registry);

} // namespace Vant
