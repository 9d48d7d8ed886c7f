#pragma once

namespace Vant {

// A one-shot directional camera kick.
struct CameraFeedbackShakeComponent {
    float duration = 2.0f;
    float power = 10.0f;
};

} // namespace Vant
