#pragma once

#include <ctime>

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/System.h"
#include "vuz/vant/math/Random.h"

namespace Vant {

// Grows and withers the world's vegetation. Its generator is seeded at construction from the
// calendar time in whole seconds.
class VegetationSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(VegetationSystem)
    ~VegetationSystem() override;

    ComponentCreateObserver& GetCreatedObserver() { return m_createdObserver; }
    ComponentRemoveObserver& GetFirstRemovedObserver() { return m_firstRemovedObserver; }
    ComponentRemoveObserver& GetSecondRemovedObserver() { return m_secondRemovedObserver; }
    Random& GetRandom() { return m_random; }

private:
    ComponentCreateObserver m_createdObserver;
    ComponentRemoveObserver m_firstRemovedObserver;
    ComponentRemoveObserver m_secondRemovedObserver;
    Random m_random{static_cast<std::uint64_t>(std::time(nullptr))};
};

} // namespace Vant
