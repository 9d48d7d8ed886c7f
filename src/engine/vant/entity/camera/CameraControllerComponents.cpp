#include "engine/vant/entity/camera/CameraControllerComponents.h"

#include <cmath>
#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

Math::Vector3 FollowCameraControllerComponent::GetDirection() const {
    const float cosPitch = std::cos(pitchAngle);
    return {std::cos(yawAngle) * cosPitch, std::sin(pitchAngle), std::sin(yawAngle) * cosPitch};
}

void FollowCameraControllerComponent::SetDirection(const Math::Vector3& direction) {
    yawAngle = std::atan2(direction.z, direction.x);
    pitchAngle = std::atan2(direction.y, std::sqrt(direction.z * direction.z + direction.x * direction.x));
    if (direction.LengthSquared() > 1.1920929e-7f)
        up = Math::Quaternion::FromDirection(direction, Math::Vector3::UnitY()) * Math::Vector3::UnitY();
    else
        up = Math::Vector3::UnitY();
}

void RegisterCameraControllerComponentTypes(TypeRegistry& registry) {
    using Follow = FollowCameraControllerComponent;
    Type* follow = registry.GetType<Follow>();
    if (follow->GetFields().empty()) {
        follow->AddField<Entity>("target", offsetof(Follow, target));
        follow->AddField<Math::Vector3>("up", offsetof(Follow, up));
        follow->AddField<float>("distance_to_target", offsetof(Follow, distanceToTarget));
        follow->AddField<float>("min_distance_to_target", offsetof(Follow, minDistanceToTarget));
        follow->AddField<float>("max_distance_speed", offsetof(Follow, maxDistanceSpeed));
        follow->AddField<std::uint8_t>("mode", offsetof(Follow, mode));
        follow->AddField<float>("max_angular_speed", offsetof(Follow, maxAngularSpeed));
        follow->AddField<float>("pitch_angle", offsetof(Follow, pitchAngle));
        follow->AddField<float>("yaw_angle", offsetof(Follow, yawAngle));
        follow->AddField<float>("max_panning", offsetof(Follow, maxPanning));
        follow->AddField<bool>("inherit_target_orientation", offsetof(Follow, inheritTargetOrientation));
        follow->AddField<Math::Quaternion>("free_look_orientation", offsetof(Follow, freeLookOrientation));
        follow->AddField<Math::Vector3>("offset", offsetof(Follow, offset));
        follow->AddField<Math::Vector3>("local_offset", offsetof(Follow, localOffset));
        follow->AddField<Math::Aabb>("camera_limits", offsetof(Follow, cameraLimits));
        TypeRegistry::RefreshTypeFlags(*follow);
    }
    using FreeLook = FreeLookCameraControllerComponent;
    Type* freeLook = registry.GetType<FreeLook>();
    if (freeLook->GetFields().empty()) {
        freeLook->AddField<float>("linear_speed", offsetof(FreeLook, linearSpeed));
        freeLook->AddField<float>("pitch_speed", offsetof(FreeLook, pitchSpeed));
        freeLook->AddField<float>("yaw_speed", offsetof(FreeLook, yawSpeed));
        freeLook->AddField<float>("max_linear_speed", offsetof(FreeLook, maxLinearSpeed));
        freeLook->AddField<float>("max_angular_speed", offsetof(FreeLook, maxAngularSpeed));
        freeLook->AddField<std::uint8_t>("free_look_mode", offsetof(FreeLook, freeLookMode));
        TypeRegistry::RefreshTypeFlags(*freeLook);
    }
}

namespace CameraControllerComponentsRegistration {
VANT_QUEUE_TYPE_REGISTRATION(FollowCameraControllerComponent, &RegisterCameraControllerComponentTypes);
VANT_QUEUE_TYPE_REGISTRATION(FreeLookCameraControllerComponent, &RegisterCameraControllerComponentTypes);
} // namespace CameraControllerComponentsRegistration

} // namespace Vant
