#pragma once

#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

// A collision shape of the physics world; the kinds of shapes derive from it. Trigger components
// share shapes, so they are held by shared pointers.
class PhysicsShape : public SelfAwareType {
public:
    VANT_SELF_AWARE_TYPE(PhysicsShape)
    ~PhysicsShape() override = default;
};

} // namespace Vant
