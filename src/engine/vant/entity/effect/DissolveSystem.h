#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Fades dissolving entities out; identity and construction until the effects arrive.
class DissolveSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(DissolveSystem)
    DissolveSystem();
    ~DissolveSystem() override;
};

} // namespace Vant
