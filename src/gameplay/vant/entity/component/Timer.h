#pragma once

namespace Vant {

// A countdown in seconds: time passed so far and the time it runs to.
struct Timer {
    float timePassed = 0.0f;
    float timeLimit = 0.0f;
};

} // namespace Vant
