#pragma once

#include "vuz/vant/math/Vector4.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

// The scene's fog: exponential when the density is not 0, else linear from start to end.
struct FogParams : SelfAwareType {
    VANT_SELF_AWARE_TYPE(FogParams)

    float density = 0.0f;
    float start = 100.0f;
    float end = 100.0f;
    // Red, green, blue, alpha.
    Math::Vector4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Vant
