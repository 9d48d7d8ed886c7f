#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {
class PhysicsShape;
} // namespace Vant

namespace Marrowlance {

// Damages what enters its shapes; shapes are shared with the physics objects that use them.
struct DamageTriggerComponent {
    DamageTriggerComponent();
    DamageTriggerComponent(const DamageTriggerComponent& other);
    DamageTriggerComponent(DamageTriggerComponent&& other);
    DamageTriggerComponent& operator=(const DamageTriggerComponent& other);
    ~DamageTriggerComponent();

    Vant::Vector<Vant::SharedPtr<Vant::PhysicsShape>> Shapes;
    std::uint32_t trigger_data[4] = {};
    std::uint32_t team = 0;
    float damage_amount = 0.0f;
    std::uint32_t collision = 0;
    bool always_kill = false;
};

} // namespace Marrowlance
