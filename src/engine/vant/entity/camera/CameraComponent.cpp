#include "engine/vant/entity/camera/CameraComponent.h"

#include <cmath>

#include "vuz/vant/math/Quaternion.h"
#include "vuz/vant/math/Transform.h"

namespace Vant {

namespace {

constexpr float kCameraEpsilon = 1.1920929e-7f;

// M applied to (x, y, z, 1), divided by the resulting w.
Math::Vector3 CameraProject(const Math::Matrix4& m, float x, float y, float z) {
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = m(row, 0) * x + m(row, 1) * y + m(row, 2) * z + m(row, 3);
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

Math::Plane CameraPlane(const Math::Matrix4& m, int row, float sign) {
    Math::Plane plane;
    plane.normal = {m(3, 0) + sign * m(row, 0), m(3, 1) + sign * m(row, 1), m(3, 2) + sign * m(row, 2)};
    plane.distance = m(3, 3) + sign * m(row, 3);
    const float length = plane.normal.Length();
    if (length > kCameraEpsilon)
        plane.normal = plane.normal / length;
    // A degenerate row divides the distance as well, as the normal's length says.
    plane.distance /= length;
    return plane;
}

} // namespace

void CameraComponent::SetActive(bool active) { flags = active ? (flags | kActiveFlag) : (flags & ~kActiveFlag); }

void CameraComponent::SetNearClipDistance(float value) {
    nearClip = value;
    flags |= kChangedFlag;
}

void CameraComponent::SetFarClipDistance(float value) {
    farClip = value;
    flags |= kChangedFlag;
}

void CameraComponent::SetAspectRatio(float value) {
    aspectRatio = value;
    flags |= kChangedFlag;
}

void CameraComponent::SetOrthoHeight(float value) {
    orthoHeight = value;
    flags |= kChangedFlag;
}

void CameraComponent::SetOrthoWidth(float width) { SetOrthoHeight(width / aspectRatio); }

void CameraComponent::SetProjectionType(std::int32_t type) {
    projectionType = type;
    flags |= kChangedFlag;
}

void CameraComponent::SetCullingFrustumOverride(const Math::Frustum* planes) {
    if (planes) {
        overrideFrustum = *planes;
        flags |= kOverrideFrustumFlag;
    } else {
        flags &= ~kOverrideFrustumFlag;
    }
}

const Math::Frustum& CameraComponent::GetCullingFrustum() const {
    return (flags & kOverrideFrustumFlag) ? overrideFrustum : frustum;
}

void CameraComponent::Update(const Math::Transform& world) {
    if (flags & (kChangedFlag | kAlwaysUpdateFlag))
        ForceUpdate(world);
}

void CameraComponent::ForceUpdate(const Math::Transform& world) { SetTransform(world.position, world.orientation); }

void CameraComponent::SetTransform(const Math::Vector3& position, const Math::Quaternion& orientation) {
    float r[9];
    orientation.ToRotationMatrix(r);
    view = Math::Matrix4();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            view(row, column) = r[column * 3 + row];
        view(row, 3) = -(r[0 * 3 + row] * position.x + r[1 * 3 + row] * position.y + r[2 * 3 + row] * position.z);
    }
    view(3, 3) = 1.0f;

    const float n = nearClip;
    const float f = farClip;
    const float a = aspectRatio;
    const float t = std::tan(fieldOfView * 0.5f);
    if (projectionType == kPerspective) {
        projection = Math::Matrix4();
        projection(0, 0) = n / (a * t * n);
        projection(1, 1) = n / (n * t);
        projection(2, 2) = -(f + n) / (f - n);
        projection(2, 3) = -2.0f * f * n / (f - n);
        projection(3, 2) = -1.0f;
    } else if (projectionType == kOrthographic) {
        projection = Math::Matrix4();
        projection(0, 0) = 1.0f / (orthoHeight * a * 0.5f);
        projection(1, 1) = 1.0f / (orthoHeight * 0.5f);
        projection(2, 2) = -2.0f / (f - n);
        projection(2, 3) = -(f + n) / (f - n);
        projection(0, 3) = -0.0f;
        projection(1, 3) = -0.0f;
        projection(3, 3) = 1.0f;
    }

    const Math::Matrix4 m = projection * view;
    frustum.planes[0] = CameraPlane(m, 2, 1.0f);
    frustum.planes[1] = CameraPlane(m, 2, -1.0f);
    frustum.planes[2] = CameraPlane(m, 0, 1.0f);
    frustum.planes[3] = CameraPlane(m, 0, -1.0f);
    frustum.planes[4] = CameraPlane(m, 1, -1.0f);
    frustum.planes[5] = CameraPlane(m, 1, 1.0f);

    float nearX = orthoHeight * a * 0.5f;
    float nearY = orthoHeight * 0.5f;
    float farX = nearX;
    float farY = nearY;
    if (projectionType != kOrthographic) {
        nearX = a * t * n;
        nearY = t * n;
        farX = nearX * f / n;
        farY = nearY * f / n;
    }
    const Math::Matrix4 inverseView = view.Inverse();
    const float signs[4][2] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    for (int i = 0; i < 4; ++i) {
        worldCorners[i] = inverseView.TransformAffine({signs[i][0] * nearX, signs[i][1] * nearY, -n});
        worldCorners[i + 4] = inverseView.TransformAffine({signs[i][0] * farX, signs[i][1] * farY, -f});
    }
}

bool CameraComponent::WorldToScreen(const Math::Vector3& point, float& x, float& y) const {
    Math::Vector3 v = view.TransformAffine(point);
    v.z = -std::fabs(v.z);
    float c[4];
    for (int row = 0; row < 4; ++row)
        c[row] = projection(row, 0) * v.x + projection(row, 1) * v.y + projection(row, 2) * v.z + projection(row, 3);
    x = (c[0] / c[3] + 1.0f) * 0.5f;
    y = 0.5f - (c[1] / c[3]) * 0.5f;
    const Math::Plane& nearPlane = GetCullingFrustum().planes[0];
    return nearPlane.normal.Dot(point) + nearPlane.distance > 0.0f && x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f;
}

void CameraComponent::ScreenToRay(float x, float y, Math::Vector3& origin, Math::Vector3& direction) const {
    const Math::Matrix4 inverse = (projection * view).Inverse();
    const float nx = 2.0f * x - 1.0f;
    const float ny = 1.0f - 2.0f * y;
    origin = CameraProject(inverse, nx, ny, -1.0f);
    direction = CameraProject(inverse, nx, ny, 0.0f) - origin;
    direction.Normalize();
}

} // namespace Vant
