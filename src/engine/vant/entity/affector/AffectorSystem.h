#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Runs the affectors of every entity that has an AffectorComponent. Declares no masks of its own,
// so it is scheduled against every other system.
class AffectorSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(AffectorSystem)
    AffectorSystem();
    ~AffectorSystem() override;

    using System::Update;
    void Update(float dt) override;
};

} // namespace Vant
