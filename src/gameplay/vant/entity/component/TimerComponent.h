#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/SmallVector.h"

namespace Vant {

// Named countdowns of an entity; most entities have one, which is kept inline.
struct TimerComponent {
    struct TimerData {
        UtfString name;
        float initial_time = 0.0f;
        float timer = 0.0f;
        bool elapsed = false;
    };

    TimerComponent();
    TimerComponent(const TimerComponent& other);
    // The timers are moved one by one into this component's own storage.
    TimerComponent(TimerComponent&& other);
    TimerComponent& operator=(const TimerComponent& other);
    ~TimerComponent();

    SmallVector<TimerData, 1> timer_vec;
};

} // namespace Vant
