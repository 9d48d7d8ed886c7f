#pragma once

#include "vuz/vant/math/Vector3.h"

namespace Vant::Math {

// 4x4 single-precision matrix, row-major: element (row r, column c) is m[4r + c]. It acts on column
// vectors, the translation in the fourth column. Default construction gives the zero matrix.
struct Matrix4 {
    float m[16] = {};

    static Matrix4 Identity();

    float& operator()(int row, int column) { return m[row * 4 + column]; }
    float operator()(int row, int column) const { return m[row * 4 + column]; }

    Matrix4 operator*(const Matrix4& o) const;
    bool operator==(const Matrix4& o) const;

    // The point transformed by the upper three rows (rotation-scale and translation).
    Vector3 TransformAffine(const Vector3& point) const;

    // Cofactor expansion along the first row.
    float Determinant() const;

    // Adjugate over determinant; a singular matrix gives non-finite elements.
    Matrix4 Inverse() const;
};

} // namespace Vant::Math
