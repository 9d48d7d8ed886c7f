#pragma once

namespace Vant {

class TypeRegistry;

// Seconds passed and a limit, both 0 at first; what they count is the owner's business.
struct Timer {
    float timePassed = 0.0f;
    float timeLimit = 0.0f;
};

// Files "Timer": "timePassed", "timeLimit".
void RegisterTimerType(TypeRegistry& registry);

} // namespace Vant
