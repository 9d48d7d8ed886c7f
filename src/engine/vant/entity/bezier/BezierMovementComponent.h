#pragma once

#include <cstdint>
#include <optional>

#include "engine/vant/entity/bezier/BezierPath.h"

namespace Vant {

// Movement along a path of Bezier curves, measured as distance along the curves. The speed ramps
// smoothly from the start speed to the max speed over the path exactly when the two differ.
// Invariant: "curve_length" holds the arc length of every curve of the path (SetPath keeps it).
struct BezierMovementComponent {
    BezierMovementComponent() = default;
    // Moving at once, without a ramp.
    BezierMovementComponent(const Math::TransformBezierPath& path, bool isLooped, float movementSpeed,
                            bool calculateDirection);

    // Takes the path's curves, measures them, and starts again at the first curve.
    void SetPath(const Math::TransformBezierPath& path);
    // Ramps from this speed to the constructed one.
    void SetStartSpeed(float value) { start_speed = value; }
    // The travelled fraction of the whole path's length.
    float GetProgress() const;
    // Moves on by `distance` and gives the transform reached; nothing when the step is too small
    // or the path (not looped) has run out.
    std::optional<Math::Transform> Advance(float distance);
    // Curves in use: the path's count, taken as its low 16 bits.
    std::size_t GetCurveCount() const { return bezier_path.curves.size() & 0xFFFFu; }

    std::uint64_t current_curve_idx = 0;
    Vector<float> curve_length;
    Math::TransformBezierPath bezier_path;
    float speed = 0.0f;
    float max_speed = 0.0f;
    float start_speed = 0.0f;
    float current_curve_interp = 0.0f;
    float current_curve_distance = 0.0f;
    bool moving = false;
    bool looped = false;
    bool calculate_dir = false;
};

} // namespace Vant
