#pragma once

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Built inert; its component observers are set up by its Init.
class MovementDataSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(MovementDataSystem)
    ~MovementDataSystem() override;

    Vant::ComponentCreateObserver& GetFirstCreatedObserver() { return m_firstCreatedObserver; }
    Vant::ComponentCreateObserver& GetSecondCreatedObserver() { return m_secondCreatedObserver; }

private:
    Vant::ComponentCreateObserver m_firstCreatedObserver;
    Vant::ComponentCreateObserver m_secondCreatedObserver;
};

} // namespace Marrowlance
