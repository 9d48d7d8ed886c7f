#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// A move towards a target that is found by its tag.
struct MoveToTargetComponent {
    MoveToTargetComponent();
    MoveToTargetComponent(const MoveToTargetComponent& other);
    MoveToTargetComponent(MoveToTargetComponent&& other);
    MoveToTargetComponent& operator=(const MoveToTargetComponent& other);
    ~MoveToTargetComponent();

    UtfString tag;
};

} // namespace Vant
