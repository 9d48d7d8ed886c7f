#include <gtest/gtest.h>

#include <cmath>

#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/math/Aabb2.h"
#include "vuz/vant/math/Matrix4.h"
#include "vuz/vant/math/Quaternion.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/math/Vector3.h"

namespace {

using Vant::Math::Aabb;
using Vant::Math::Matrix4;
using Vant::Math::Quaternion;
using Vant::Math::Transform;
using Vant::Math::Vector3;

constexpr float kTolerance = 1e-5f;
const float kHalfRoot2 = std::sqrt(0.5f);

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Equal as rotations: q and -q are the same rotation.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    const float sign = actual.Dot(expected) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(actual.w * sign, expected.w, kTolerance);
    EXPECT_NEAR(actual.x * sign, expected.x, kTolerance);
    EXPECT_NEAR(actual.y * sign, expected.y, kTolerance);
    EXPECT_NEAR(actual.z * sign, expected.z, kTolerance);
}

TEST(Quaternion, FromRotationMatrixTakesEachBranch) {
    struct Case {
        float m[9];
        Quaternion q;
    };
    const Case cases[] = {
        {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0}},                    // trace > 0: identity
        {{1, 0, 0, 0, -1, 0, 0, 0, -1}, {0, 1, 0, 0}},                  // 180 about X: step 2
        {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 0, 1, 0}},                  // 180 about Y: step 3
        {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 0, 1}},                  // 180 about Z: step 4
        {{0, -1, 0, 1, 0, 0, 0, 0, 1}, {kHalfRoot2, 0, 0, kHalfRoot2}}, // 90 about Z
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromRotationMatrix(c.m);
        EXPECT_NEAR(q.w, c.q.w, kTolerance);
        EXPECT_NEAR(q.x, c.q.x, kTolerance);
        EXPECT_NEAR(q.y, c.q.y, kTolerance);
        EXPECT_NEAR(q.z, c.q.z, kTolerance);
        float back[9];
        q.ToRotationMatrix(back);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(back[i], c.m[i], kTolerance);
    }
}

TEST(Quaternion, FromDirectionTurnsXOntoTheDirection) {
    // Along X with Y up: identity.
    ExpectSameRotation(Quaternion::FromDirection({1, 0, 0}, {0, 1, 0}), Quaternion::Identity());
    // Towards +Z: X turns onto +Z, Y stays up.
    const Quaternion toZ = Quaternion::FromDirection({0, 0, 5}, {0, 1, 0});
    ExpectNear(toZ * Vector3(1, 0, 0), {0, 0, 1});
    ExpectNear(toZ * Vector3(0, 1, 0), {0, 1, 0});
    // Parallel to up: r = (0, 0, -1), u = r x d = (1, 0, 0).
    const Quaternion up = Quaternion::FromDirection({0, 1, 0}, {0, 1, 0});
    ExpectNear(up * Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(up * Vector3(0, 1, 0), {1, 0, 0});
    ExpectNear(up * Vector3(0, 0, 1), {0, 0, -1});
    // Parallel along X with X up: the second fallback axis, r = (-d.z, 0, d.x) = (0, 0, 1).
    const Quaternion alongX = Quaternion::FromDirection({1, 0, 0}, {2, 0, 0});
    ExpectNear(alongX * Vector3(0, 0, 1), {0, 0, 1});
    ExpectNear(alongX * Vector3(0, 1, 0), {0, 1, 0});
}

TEST(Quaternion, ProductRotationConjugateAndSlerp) {
    const Quaternion aboutZ(kHalfRoot2, 0, 0, kHalfRoot2); // 90 degrees about Z
    const Quaternion aboutX(kHalfRoot2, kHalfRoot2, 0, 0); // 90 degrees about X
    ExpectNear(aboutZ * Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(Quaternion::Identity() * Vector3(3, -4, 5), {3, -4, 5});
    ExpectNear(aboutZ.Conjugate() * (aboutZ * Vector3(1, 2, 3)), {1, 2, 3});
    // The product applies the right operand first.
    ExpectNear((aboutZ * aboutX) * Vector3(0, 1, 0), aboutZ * (aboutX * Vector3(0, 1, 0)));

    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), aboutZ, 0.5f, true),
                       Quaternion::FromAxisRotation(2, 45.0f));
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), aboutZ, 1.0f, true), aboutZ);
    // Without the shortest path flag, -q is interpolated the long way round.
    const Quaternion negated(-aboutZ.w, -aboutZ.x, -aboutZ.y, -aboutZ.z);
    const Quaternion longWay = Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f, false);
    ExpectNear(longWay * Vector3(1, 0, 0), {-kHalfRoot2, -kHalfRoot2, 0});
    const Quaternion shortWay = Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f, true);
    ExpectNear(shortWay * Vector3(1, 0, 0), {kHalfRoot2, kHalfRoot2, 0});
    // Nearly equal inputs take the normalised linear blend.
    EXPECT_NEAR(Quaternion::Slerp(aboutZ, aboutZ, 0.3f, true).Length(), 1.0f, kTolerance);
}

TEST(Quaternion, EulerFormsRoundTripForEveryAxisOrder) {
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const float angles[][3] = {{10, 20, 30}, {-75, 45, 160}, {0, -89, 5}, {90, 0, 0}};
    for (const auto& axes : orders) {
        for (const auto& degrees : angles) {
            const Quaternion q = Quaternion::FromEuler(axes, degrees);
            float radians[3];
            q.ToEuler(axes, radians);
            const float back[3] = {radians[0] * 57.29578f, radians[1] * 57.29578f, radians[2] * 57.29578f};
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(back[i], degrees[i], 1e-3f) << axes[0] << axes[1] << axes[2] << " angle " << i;
        }
    }
    // The orientation text form's order X, Z, Y fed in reverse: "90 0 0" is 90 degrees about Y.
    const int xzy[3] = {0, 2, 1};
    const float reversed[3] = {0, 0, 90};
    ExpectSameRotation(Quaternion::FromEuler(xzy, reversed), Quaternion(kHalfRoot2, 0, kHalfRoot2, 0));
}

TEST(Vector3, NormalizeReturnsTheLengthAndSkipsTinyVectors) {
    struct Case {
        Vector3 input;
        float length;
        Vector3 output;
    };
    const Case cases[] = {
        {{3, 0, 4}, 5, {0.6f, 0, 0.8f}},
        {{0, 0, 0}, 0, {0, 0, 0}},
        {{1e-8f, 0, 0}, 1e-8f, {1e-8f, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 v = c.input;
        EXPECT_FLOAT_EQ(v.Normalize(), c.length);
        ExpectNear(v, c.output);
    }
}

TEST(Aabb, MergeGrowsAndStartsFromTheEmptyBox) {
    Aabb box;
    EXPECT_TRUE(box.IsEmpty());
    box.Merge({1, 2, 3});
    EXPECT_EQ(box, Aabb({1, 2, 3}, {0, 0, 0}));
    box.Merge({3, -2, 3});
    EXPECT_EQ(box, Aabb({2, 0, 3}, {1, 2, 0}));
    const Aabb before = box;
    box.Merge({2.5f, 1, 3});
    EXPECT_EQ(box, before);
    Aabb flat({0, 0, 0}, {1, -0.5f, 1});
    flat.Merge({5, 5, 5});
    EXPECT_EQ(flat, Aabb({5, 5, 5}, {0, 0, 0})) << "any negative extent is empty";
}

TEST(Aabb, AffineTransforms) {
    // 90 degrees about Y with a translation swaps the x and z half extents.
    Matrix4 rotation = Matrix4::Identity();
    rotation(0, 0) = 0;
    rotation(0, 2) = 1;
    rotation(2, 0) = -1;
    rotation(2, 2) = 0;
    rotation(0, 3) = 10;
    Aabb box({1, 2, 3}, {4, 5, 6});
    box.TransformAffine(rotation);
    ExpectNear(box.center, {13, 2, -1});
    ExpectNear(box.halfExtents, {6, 5, 4});

    // The same through a transform with scale; the quaternion is w first.
    Transform t;
    t.orientation = Quaternion(kHalfRoot2, 0, kHalfRoot2, 0);
    t.position = {10, 0, 0};
    t.scale = {2, 1, 1};
    Aabb scaled({1, 2, 3}, {4, 5, 6});
    scaled.TransformBy(t);
    ExpectNear(scaled.center, t.TransformPoint({1, 2, 3}));
    ExpectNear(scaled.halfExtents, {6, 5, 8});

    // An empty box goes through the same formula and stays empty.
    Aabb empty;
    empty.TransformAffine(Matrix4::Identity());
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(Aabb2, DefaultIsTheEmptyRectangle) {
    const Vant::Math::Aabb2 rect;
    EXPECT_EQ(rect.min.x, 3.4028235e38f);
    EXPECT_EQ(rect.min.y, 3.4028235e38f);
    EXPECT_EQ(rect.max.x, -11111.0f);
    EXPECT_EQ(rect.max.y, -11111.0f);
    EXPECT_TRUE(rect.IsEmpty());
    EXPECT_FALSE(Vant::Math::Aabb2({0, 0}, {1, 0}).IsEmpty());
    EXPECT_TRUE(Vant::Math::Aabb2({1, 0}, {1, 5}).IsEmpty());
}

TEST(Transform, ComposeRelativeAndInverse) {
    Transform a;
    a.orientation = Quaternion(kHalfRoot2, 0, 0, kHalfRoot2);
    a.position = {1, 2, 3};
    a.scale = {2, 2, 2};
    Transform b;
    b.orientation = Quaternion(kHalfRoot2, kHalfRoot2, 0, 0);
    b.position = {0, 1, 0};
    b.scale = {1, 3, 1};

    const Vector3 p(0.5f, -1, 2);
    const Transform ab = a * b;
    ExpectNear(ab.TransformPoint(p), a.TransformPoint(b.TransformPoint(p)));
    ExpectNear(ab.position, {-1, 2, 3});

    const Transform local = Transform::Relative(a, ab);
    ExpectSameRotation(local.orientation, b.orientation);
    ExpectNear(local.position, b.position);
    ExpectNear(local.scale, b.scale);

    const Transform inverse = a.Inverse();
    ExpectNear(inverse.TransformPoint(a.TransformPoint(p)), p);

    const Transform identity = Transform::Identity();
    EXPECT_EQ(identity.orientation, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(identity.position, Vector3(0, 0, 0));
    EXPECT_EQ(identity.scale, Vector3(1, 1, 1));
}

TEST(Matrix4, ProductDeterminantAndInverse) {
    EXPECT_EQ(Matrix4(), Matrix4()) << "zero by default";
    EXPECT_EQ(Matrix4().m[0], 0.0f);
    Matrix4 m;
    const float values[16] = {2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        m.m[i] = values[i];
    EXPECT_FLOAT_EQ(m.Determinant(), 24.0f);
    const Matrix4 product = m * m.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, kTolerance);
    EXPECT_EQ(m * Matrix4::Identity(), m);
    ExpectNear(m.TransformAffine({1, 1, 1}), {3, 5, 7});
}

} // namespace
