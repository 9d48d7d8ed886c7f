#include <gtest/gtest.h>

#include <cmath>

#include "vuz/vant/math/Bezier.h"

namespace BezierInterpolationTest {

using Vant::Math::InterpolateBezierTransform;
using Vant::Math::Quaternion;
using Vant::Math::Transform;
using Vant::Math::Vector3;

constexpr float kBezierTolerance = 1e-5f;

Transform Key(Quaternion orientation, Vector3 position, Vector3 scale) {
    Transform key;
    key.orientation = orientation;
    key.position = position;
    key.scale = scale;
    return key;
}

void ExpectNearQuaternion(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(actual.w, expected.w, kBezierTolerance);
    EXPECT_NEAR(actual.x, expected.x, kBezierTolerance);
    EXPECT_NEAR(actual.y, expected.y, kBezierTolerance);
    EXPECT_NEAR(actual.z, expected.z, kBezierTolerance);
}

// Position is cubic through the absolute handles, scale linear, orientation a normalised blend.
TEST(InterpolateBezierTransform, PositionScaleAndOrientationAlongTheCurve) {
    const float half = std::sqrt(0.5f);
    const Quaternion quarterTurnY(half, 0.0f, half, 0.0f);
    const Transform start = Key(Quaternion::Identity(), {0, 0, 0}, {1, 1, 1});
    const Transform end = Key(quarterTurnY, {4, 0, 0}, {3, 1, 5});
    const Vector3 startHandle(0, 4, 0);
    const Vector3 endHandle(4, 4, 0);
    struct Case {
        float t;
        Vector3 position;
        Vector3 scale;
    };
    // u^3 P0 + 3u^2t H0 + 3ut^2 H1 + t^3 P1.
    for (const Case& c : {Case{0.0f, {0, 0, 0}, {1, 1, 1}}, Case{0.5f, {2, 3, 0}, {2, 1, 3}},
                          Case{0.25f, {0.625f, 2.25f, 0}, {1.5f, 1, 2}}, Case{1.0f, {4, 0, 0}, {3, 1, 5}}}) {
        SCOPED_TRACE(c.t);
        const Transform at = InterpolateBezierTransform(start, end, startHandle, endHandle, c.t);
        EXPECT_NEAR(at.position.x, c.position.x, kBezierTolerance);
        EXPECT_NEAR(at.position.y, c.position.y, kBezierTolerance);
        EXPECT_NEAR(at.position.z, c.position.z, kBezierTolerance);
        EXPECT_NEAR(at.scale.x, c.scale.x, kBezierTolerance);
        EXPECT_NEAR(at.scale.z, c.scale.z, kBezierTolerance);
        EXPECT_NEAR(at.orientation.Length(), 1.0f, kBezierTolerance);
    }
    // Halfway the blend is the eighth turn.
    const Transform middle = InterpolateBezierTransform(start, end, startHandle, endHandle, 0.5f);
    const float eighth = std::acos(-1.0f) / 8.0f;
    ExpectNearQuaternion(middle.orientation, Quaternion(std::cos(eighth), 0.0f, std::sin(eighth), 0.0f));
}

// An end orientation on the other hemisphere is the same rotation: the blend keeps it all along
// instead of passing through zero.
TEST(InterpolateBezierTransform, OppositeSignsKeepTheRotation) {
    const float half = std::sqrt(0.5f);
    const Quaternion q(half, 0.0f, 0.0f, half);
    const Quaternion negated(-half, 0.0f, 0.0f, -half);
    const Transform start = Key(q, {0, 0, 0}, {1, 1, 1});
    const Transform end = Key(negated, {1, 0, 0}, {1, 1, 1});
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(t);
        ExpectNearQuaternion(InterpolateBezierTransform(start, end, {}, {}, t).orientation, q);
    }
}

// A blend too short to divide by is left as it is rather than blown up.
TEST(InterpolateBezierTransform, ZeroBlendStaysUnnormalised) {
    const Transform start = Key(Quaternion(0, 0, 0, 0), {}, {1, 1, 1});
    const Transform at = InterpolateBezierTransform(start, start, {}, {}, 0.5f);
    EXPECT_EQ(at.orientation, Quaternion(0, 0, 0, 0));
}

} // namespace BezierInterpolationTest
