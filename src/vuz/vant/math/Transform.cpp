#include "vuz/vant/math/Transform.h"

namespace Vant::Math {

Transform Transform::operator*(const Transform& o) const {
    Transform r;
    r.orientation = orientation * o.orientation;
    r.position = position + orientation * scale.Scale(o.position);
    r.scale = scale.Scale(o.scale);
    return r;
}

Transform Transform::Relative(const Transform& reference, const Transform& world) {
    const Quaternion inverse = reference.orientation.Conjugate();
    Transform r;
    r.orientation = inverse * world.orientation;
    r.orientation.Normalize();
    r.position = (inverse * (world.position - reference.position)).Divide(reference.scale);
    r.scale = world.scale.Divide(reference.scale);
    return r;
}

Transform Transform::Inverse() const {
    Transform r;
    r.orientation = orientation.Conjugate();
    r.scale = Vector3(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z);
    r.position = r.orientation * (-position).Divide(scale);
    return r;
}

void Transform::SetDirection(const Vector3& direction) {
    // The zero vector has no look rotation (the basis would be all zeros): keep the orientation.
    if (direction.LengthSquared() <= 1.1920929e-7f * 1.1920929e-7f)
        return;
    orientation = Quaternion::FromDirection(direction, Vector3::UnitY());
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return position + orientation * scale.Scale(point); }

Matrix4 Transform::ToMatrix() const {
    float rotation[9];
    orientation.ToRotationMatrix(rotation);
    Matrix4 r;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            r(row, column) = rotation[row * 3 + column] * scale[column];
        r(row, 3) = position[row];
    }
    r(3, 3) = 1.0f;
    return r;
}

} // namespace Vant::Math
