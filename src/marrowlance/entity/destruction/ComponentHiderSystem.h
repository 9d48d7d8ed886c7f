#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// Hides components of entities on request. Built with nothing pending.
class ComponentHiderSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(ComponentHiderSystem)
    ~ComponentHiderSystem() override;

    const Vant::Deque<Vant::Entity>& GetPending() const { return m_pending; }

private:
    Vant::Deque<Vant::Entity> m_pending;
};

} // namespace Marrowlance
