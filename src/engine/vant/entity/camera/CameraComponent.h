#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/math/Matrix4.h"
#include "vuz/vant/math/Plane.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {

namespace Math {
struct Quaternion;
struct Transform;
} // namespace Math

// The logic-side camera of an entity: lens, culling frustum, view and projection and the frustum's
// corners in world space, recomputed from the entity's world transform.
struct CameraComponent {
    enum : std::int32_t { kPerspective = 0, kOrthographic = 1 };

    static constexpr std::uint8_t kOverrideFrustumFlag = 1u << 0;
    static constexpr std::uint8_t kSceneInfoFlag = 1u << 3; // receives shadows
    static constexpr std::uint8_t kActiveFlag = 1u << 4;
    static constexpr std::uint8_t kCutFlag = 1u << 5;
    static constexpr std::uint8_t kChangedFlag = 1u << 6;
    static constexpr std::uint8_t kAlwaysUpdateFlag = 1u << 7;

    // Planes in the order near, far, left, right, top, bottom; inside is the positive side.
    Math::Frustum frustum;
    Math::Frustum overrideFrustum;
    Math::Matrix4 view;
    Math::Matrix4 projection;
    UtfString name;
    UtfString group;
    // Near four (top-right, top-left, bottom-left, bottom-right), then the far four.
    Math::Vector3 worldCorners[8];
    float fieldOfView = 0.785f;
    float nearClip = 0.1f;
    float farClip = 100.0f;
    float aspectRatio = 1.7777778f;
    float orthoHeight = 100.0f;
    std::int32_t projectionType = kPerspective;
    // 0 is the world camera.
    std::int32_t cameraId = 0;
    std::uint8_t flags = 0xF8;

    bool IsActive() const { return (flags & kActiveFlag) != 0; }
    void SetActive(bool active);
    std::int32_t GetIndex() const { return cameraId; }
    std::int32_t GetProjectionType() const { return projectionType; }
    float GetFarClipDistance() const { return farClip; }

    // Each stores the value and marks the parameters changed.
    void SetNearClipDistance(float value);
    void SetFarClipDistance(float value);
    void SetAspectRatio(float value);
    void SetOrthoHeight(float value);
    void SetOrthoWidth(float width);
    void SetProjectionType(std::int32_t type);

    // With a frustum, culling uses it instead of the camera's own; null goes back to the own one.
    void SetCullingFrustumOverride(const Math::Frustum* frustum);
    const Math::Frustum& GetCullingFrustum() const;

    // Recomputes view, projection, planes and corners when the parameters changed or the camera
    // updates at every call.
    void Update(const Math::Transform& world);
    void ForceUpdate(const Math::Transform& world);
    // The pose only (scale is not part of a camera).
    void SetTransform(const Math::Vector3& position, const Math::Quaternion& orientation);

    // Screen coordinates x, y in 0..1, y downwards; true when the point is in front of the near plane
    // and on screen.
    bool WorldToScreen(const Math::Vector3& point, float& x, float& y) const;
    // The world ray through a screen point: from the near plane, direction unit length.
    void ScreenToRay(float x, float y, Math::Vector3& origin, Math::Vector3& direction) const;
};

} // namespace Vant
