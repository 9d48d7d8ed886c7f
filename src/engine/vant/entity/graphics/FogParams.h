#pragma once

namespace Vant {

// The scene's fog: exponential when the density is not 0, else linear from start to end.
struct FogParams {
    float density = 0.0f;
    float start = 100.0f;
    float end = 100.0f;
    float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Vant
