#include "vuz/vant/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Vant::Math {

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kHalfDegreesToRadians = 0.008726646f; // pi / 360

} // namespace

float Quaternion::Length() const { return std::sqrt(w * w + x * x + y * y + z * z); }

float Quaternion::Normalize() {
    const float length = Length();
    if (length > kEpsilon) {
        const float inverse = 1.0f / length;
        w *= inverse;
        x *= inverse;
        y *= inverse;
        z *= inverse;
    }
    return length;
}

void Quaternion::ToRotationMatrix(float m[9]) const {
    const float xx = x * x, yy = y * y, zz = z * z;
    const float xy = x * y, xz = x * z, yz = y * z;
    const float wx = w * x, wy = w * y, wz = w * z;
    m[0] = 1.0f - 2.0f * (yy + zz);
    m[1] = 2.0f * (xy - wz);
    m[2] = 2.0f * (xz + wy);
    m[3] = 2.0f * (xy + wz);
    m[4] = 1.0f - 2.0f * (xx + zz);
    m[5] = 2.0f * (yz - wx);
    m[6] = 2.0f * (xz - wy);
    m[7] = 2.0f * (yz + wx);
    m[8] = 1.0f - 2.0f * (xx + yy);
}

Quaternion Quaternion::FromRotationMatrix(const float m[9]) {
    const float m00 = m[0], m01 = m[1], m02 = m[2];
    const float m10 = m[3], m11 = m[4], m12 = m[5];
    const float m20 = m[6], m21 = m[7], m22 = m[8];
    const float t = m00 + m11 + m22;
    if (t > 0.0f) {
        const float s = 0.5f / std::sqrt(t + 1.0f);
        return {s * (t + 1.0f), (m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s};
    }
    if (m11 < m00 && m22 < m00) {
        const float u = m00 - m11 - m22 + 1.0f;
        const float s = 0.5f / std::sqrt(u);
        return {(m21 - m12) * s, s * u, (m01 + m10) * s, (m02 + m20) * s};
    }
    if (m11 > m22) {
        const float u = m11 - m22 - m00 + 1.0f;
        const float s = 0.5f / std::sqrt(u);
        return {(m02 - m20) * s, (m01 + m10) * s, s * u, (m12 + m21) * s};
    }
    const float u = m22 - m11 - m00 + 1.0f;
    const float s = 0.5f / std::sqrt(u);
    return {(m10 - m01) * s, (m02 + m20) * s, (m12 + m21) * s, s * u};
}

Quaternion Quaternion::FromDirection(const Vector3& direction, const Vector3& up) {
    Vector3 d = direction;
    const float length = d.Length();
    if (length > kEpsilon)
        d = d * (1.0f / length);

    Vector3 r = d.Cross(up);
    const float rLength = r.Length();
    if (rLength >= 0.001f) {
        r = r * (1.0f / rLength);
    } else {
        if (d.y * d.y + d.z * d.z >= 0x1p-46f)
            r = Vector3(0.0f, d.z, -d.y);
        else
            r = Vector3(-d.z, 0.0f, d.x);
        r.Normalize();
    }
    Vector3 u = r.Cross(d);
    u.Normalize();

    const float matrix[9] = {d.x, u.x, r.x, d.y, u.y, r.y, d.z, u.z, r.z};
    return FromRotationMatrix(matrix);
}

void Quaternion::Rotate(Quaternion& q, const Vector3& axis, float radians) {
    const float half = radians * 0.5f;
    const float s = std::sin(half);
    q = q * Quaternion(std::cos(half), axis.x * s, axis.y * s, axis.z * s);
}

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float t, bool shortestPath) {
    Quaternion target = to;
    float dot = from.Dot(to);
    if (shortestPath && dot < 0.0f) {
        dot = -dot;
        target = {-to.w, -to.x, -to.y, -to.z};
    }
    if (dot >= 0.99999988f) {
        Quaternion q(from.w * (1.0f - t) + target.w * t, from.x * (1.0f - t) + target.x * t,
                     from.y * (1.0f - t) + target.y * t, from.z * (1.0f - t) + target.z * t);
        q.Normalize();
        return q;
    }
    const float sine = std::sqrt(1.0f - dot * dot);
    const float angle = std::atan2(sine, dot);
    const float a = std::sin((1.0f - t) * angle) / sine;
    const float b = std::sin(t * angle) / sine;
    return {from.w * a + target.w * b, from.x * a + target.x * b, from.y * a + target.y * b, from.z * a + target.z * b};
}

Quaternion Quaternion::FromAxisRotation(int axis, float degrees) {
    const float half = degrees * kHalfDegreesToRadians;
    const float s = std::sin(half);
    Quaternion q(std::cos(half), 0.0f, 0.0f, 0.0f);
    (axis == 0 ? q.x : (axis == 1 ? q.y : q.z)) = s;
    return q;
}

Quaternion Quaternion::FromEuler(const int axes[3], const float degrees[3]) {
    const Quaternion product = FromAxisRotation(axes[0], degrees[0]) * FromAxisRotation(axes[1], degrees[1]) *
                               FromAxisRotation(axes[2], degrees[2]);
    float matrix[9];
    product.ToRotationMatrix(matrix);
    return FromRotationMatrix(matrix);
}

void Quaternion::ToEuler(const int axes[3], float radians[3]) const {
    // For R = Ri(a) Rj(b) Rk(c): R[i][k] = e sin b, R[j][k] = -e sin a cos b, R[k][k] = cos a cos b,
    // R[i][j] = -e cos b sin c, R[i][i] = cos b cos c, with e the parity of (i, j, k).
    float m[9];
    ToRotationMatrix(m);
    const int i = axes[0], j = axes[1], k = axes[2];
    const float e = ((j - i + 3) % 3 == 1) ? 1.0f : -1.0f;
    auto at = [&m](int row, int column) { return m[row * 3 + column]; };
    const float sb = std::clamp(e * at(i, k), -1.0f, 1.0f);
    radians[1] = std::asin(sb);
    if (std::fabs(sb) < 0.9999999f) {
        radians[0] = std::atan2(-e * at(j, k), at(k, k));
        radians[2] = std::atan2(-e * at(i, j), at(i, i));
    } else {
        // Gimbal lock: only a + c (or a - c) is defined; put it all in the first angle.
        radians[0] = std::atan2(e * at(k, j), at(j, j));
        radians[2] = 0.0f;
    }
}

} // namespace Vant::Math
