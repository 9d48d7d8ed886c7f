#pragma once

namespace Gloam {

// An orientation: w, x, y, z.
struct Quaternion {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // From p (t = 0) to q (t = 1) along the great arc; with `shortestPath`, q is negated when the
    // two lie on opposite halves, so the turn never exceeds half a revolution.
    static Quaternion SphericalInterpolate(float t, const Quaternion& p, const Quaternion& q, bool shortestPath);
};

} // namespace Gloam
