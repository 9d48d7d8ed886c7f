#pragma once

#include "vuz/vant/base/StringHash.h"

namespace Vant {

// The global float parameters of a world's animation graphs, as the animation graph system offers
// them to systems below it. A parameter the graphs do not know is ignored.
class AnimationGlobalParameters {
public:
    virtual void SetGlobalParameter(StringHash name, float value) = 0;

protected:
    ~AnimationGlobalParameters() = default;
};

} // namespace Vant
