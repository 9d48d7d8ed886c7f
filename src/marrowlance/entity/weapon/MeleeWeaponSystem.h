#pragma once

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Built inert; its component observers are set up by its Init.
class MeleeWeaponSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(MeleeWeaponSystem)
    ~MeleeWeaponSystem() override;

    Vant::ComponentCreateObserver& GetCreatedObserver() { return m_createdObserver; }

private:
    Vant::ComponentCreateObserver m_createdObserver;
};

} // namespace Marrowlance
