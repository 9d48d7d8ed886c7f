#pragma once

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Built inert; its component observers are set up by its Init.
class StealthSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(StealthSystem)
    ~StealthSystem() override;

    Vant::ComponentCreateObserver& GetCreatedObserver() { return m_createdObserver; }
    Vant::ComponentRemoveObserver& GetRemovedObserver() { return m_removedObserver; }

private:
    Vant::ComponentCreateObserver m_createdObserver;
    Vant::ComponentRemoveObserver m_removedObserver;
};

} // namespace Marrowlance
