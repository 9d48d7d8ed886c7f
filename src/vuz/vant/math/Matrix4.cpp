#include "vuz/vant/math/Matrix4.h"

namespace Vant::Math {

namespace {

// Determinant of the 3x3 minor that leaves out `row` and `column`.
float Minor(const Matrix4& a, int row, int column) {
    int r[3], c[3];
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != row)
            r[n++] = i;
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != column)
            c[n++] = i;
    auto e = [&](int i, int j) { return a(r[i], c[j]); };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

} // namespace

Matrix4 Matrix4::Identity() {
    Matrix4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(i, k) * o(k, j);
            r(i, j) = sum;
        }
    return r;
}

bool Matrix4::operator==(const Matrix4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i])
            return false;
    return true;
}

Vector3 Matrix4::TransformAffine(const Vector3& p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

float Matrix4::Determinant() const {
    float d = 0.0f;
    for (int c = 0; c < 4; ++c) {
        const float term = (*this)(0, c) * Minor(*this, 0, c);
        d += (c % 2 == 0) ? term : -term;
    }
    return d;
}

Matrix4 Matrix4::Inverse() const {
    const float inverseDeterminant = 1.0f / Determinant();
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const float cofactor = ((i + j) % 2 == 0 ? 1.0f : -1.0f) * Minor(*this, i, j);
            r(j, i) = cofactor * inverseDeterminant;
        }
    return r;
}

} // namespace Vant::Math
