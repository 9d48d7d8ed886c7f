#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

class UtfString;

// How a life time runs.
enum LifeTimeType : std::int32_t {
    LifeTimeType_Normal = 0,       // counts every step; the entity goes at the end
    LifeTimeType_Camera = 1,       // counts only while no active camera sees the entity
    LifeTimeType_Effect = 2,       // as normal; blueprints derive the time from particles and sounds
    LifeTimeType_PreDissolve = 3,  // the delay before a fade-out
    LifeTimeType_PostDissolve = 4, // the fade-out; the entity goes at the end
};

// The texts of the "type" fields: any unknown text reads as normal; unknown values write as "effect".
std::int32_t ParseLifeTimeType(UtfStringView text);
const char* FormatLifeTimeType(std::int32_t type);

struct LifeTimeComponent {
    LifeTimeComponent() = default;
    LifeTimeComponent(std::int32_t lifeTimeType, float limit, float dissolve)
        : timeLimit(limit), dissolveTime(dissolve), type(lifeTimeType) {}

    float timePassed = 0.0f;
    float timeLimit = 0.0f;
    // The fade-out's length, kept while the delay runs.
    float dissolveTime = 0.0f;
    std::int32_t type = LifeTimeType_Normal;
};

// A blueprint's life time; turned into a LifeTimeComponent of the blueprint's template on load.
struct LifeTimeDesc {
    float time = 0.0f;
    std::uint32_t type = LifeTimeType_Normal;
};

} // namespace Vant
