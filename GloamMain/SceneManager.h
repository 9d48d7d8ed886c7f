#pragma once

#include "GloamMain/MathTypes.h"

namespace Gloam {

// The part of the scene manager that the engine's frame code drives: the scene's fog.
class SceneManager {
public:
    static constexpr int kFogExponential = 1;
    static constexpr int kFogLinear = 3;

    struct Fog {
        int mode = 0;
        ColourValue colour;
        float density = 0.001f;
        float linearStart = 0.0f;
        float linearEnd = 1.0f;
    };

    virtual ~SceneManager() = default;
    virtual void SetFogParameters(int mode, const ColourValue& colour, float density, float linearStart,
                                  float linearEnd);
    const Fog& getFog() const { return m_fog; }

private:
    Fog m_fog;
};

} // namespace Gloam
