#pragma once

#include "vuz/vant/math/Vector3.h"

namespace Vant::Math {

// Rotation quaternion, scalar part first.
struct Quaternion {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}

    static constexpr Quaternion Identity() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

    // Hamilton product: applying the result is applying `o` first, then this.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }

    // The vector rotated by this quaternion, q v q* expanded; no normalisation.
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 u(x, y, z);
        const Vector3 t = v * w + u.Cross(v);
        const float s = -u.Dot(v);
        return t * w - u * s - t.Cross(u);
    }

    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion Conjugate() const { return {w, -x, -y, -z}; }
    constexpr float Dot(const Quaternion& o) const { return w * o.w + x * o.x + y * o.y + z * o.z; }
    float Length() const;

    // Normalises in place when the length exceeds the single-precision epsilon; returns the length.
    float Normalize();

    // Row-major 3x3 (m00, m01, m02, m10, ... m22) acting on column vectors.
    void ToRotationMatrix(float matrix[9]) const;
    static Quaternion FromRotationMatrix(const float matrix[9]);

    // The rotation that turns local X onto `direction` and local Y as close as possible to `up`.
    static Quaternion FromDirection(const Vector3& direction, const Vector3& up);

    // Spherical interpolation; with `shortestPath` the arc of less than 180 degrees is taken.
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t, bool shortestPath);

    // Turns the quaternion by `radians` about `axis` in its own frame: q := q * (cos(a/2), axis sin(a/2)).
    static void Rotate(Quaternion& q, const Vector3& axis, float radians);

    // Rotation of `degrees` about unit axis 0 (X), 1 (Y) or 2 (Z).
    static Quaternion FromAxisRotation(int axis, float degrees);

    // R(axis0, angle0) * R(axis1, angle1) * R(axis2, angle2) with the angles in degrees; the axes are
    // three different indices.
    static Quaternion FromEuler(const int axes[3], const float degrees[3]);

    // The three angles in radians that FromEuler with the same axes composes back into this rotation;
    // the middle angle lies in [-90, 90] degrees.
    void ToEuler(const int axes[3], float radians[3]) const;
};

} // namespace Vant::Math
