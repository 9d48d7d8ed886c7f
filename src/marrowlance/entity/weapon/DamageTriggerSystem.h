#pragma once

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Built inert; its component observers are set up by its Init.
class DamageTriggerSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(DamageTriggerSystem)
    ~DamageTriggerSystem() override;

    Vant::ComponentCreateObserver& GetCreatedTriggers() { return m_createdTriggers; }
    Vant::ComponentRemoveObserver& GetRemovedTriggers() { return m_removedTriggers; }

private:
    Vant::ComponentCreateObserver m_createdTriggers;
    Vant::ComponentRemoveObserver m_removedTriggers;
};

} // namespace Marrowlance
