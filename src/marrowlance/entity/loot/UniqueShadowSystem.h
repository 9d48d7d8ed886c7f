#pragma once

#include <cstdint>

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Built inert; its component observers are set up by its Init.
class UniqueShadowSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(UniqueShadowSystem)
    ~UniqueShadowSystem() override;

    std::int32_t GetShadowCaster() const { return m_shadowCaster; }
    Vant::ComponentCreateObserver& GetCreatedObserver() { return m_createdObserver; }

private:
    // The entity index that casts the one shadow; none yet.
    std::int32_t m_shadowCaster = -1;
    Vant::ComponentCreateObserver m_createdObserver;
};

} // namespace Marrowlance
