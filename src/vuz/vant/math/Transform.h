#pragma once

#include "vuz/vant/math/Matrix4.h"
#include "vuz/vant/math/Quaternion.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant::Math {

// Orientation, position and scale: a point x goes to position + orientation * (scale * x).
struct Transform {
    Quaternion orientation;
    Vector3 position;
    Vector3 scale = Vector3::One();

    static constexpr Transform Identity() { return {}; }
    // The child's world transform from its parent's and its own local one: parent * local.
    static Transform Combine(const Transform& parent, const Transform& local) { return parent * local; }

    // this after o: applying the result is applying o, then this.
    Transform operator*(const Transform& o) const;

    // The local transform L with reference * L == world.
    static Transform Relative(const Transform& reference, const Transform& world);

    // No check for a zero scale.
    Transform Inverse() const;

    Vector3 TransformPoint(const Vector3& point) const;

    void SetPosition(const Vector3& value) { position = value; }
    void SetOrientation(const Quaternion& value) { orientation = value; }
    void CopyTo(Transform& out) const { out = *this; }
    // The unit axes turned by the orientation; +X is forward, +Y up.
    Vector3 GetAxisX() const { return orientation * Vector3::UnitX(); }
    Vector3 GetAxisY() const { return orientation * Vector3::UnitY(); }
    Vector3 GetAxisZ() const { return orientation * Vector3::UnitZ(); }
    // Points local X along the direction, world Y as up (Quaternion::FromDirection); keeps position
    // and scale. A zero direction changes nothing.
    void SetDirection(const Vector3& direction);
    // Turns the orientation by `radians` about `axis` in the transform's own frame.
    void Rotate(const Vector3& axis, float radians) { Quaternion::Rotate(orientation, axis, radians); }

    // Rotation with column j scaled by scale j, the position as translation, (0, 0, 0, 1) below.
    Matrix4 ToMatrix() const;
};

} // namespace Vant::Math
