#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// Keeps the tamsk points of a world by name hash. Built empty.
class TamskPointSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(TamskPointSystem)
    ~TamskPointSystem() override;

    const Vant::UnorderedMap<std::uint32_t, Vant::Entity>& GetPoints() const { return m_points; }

private:
    Vant::UnorderedMap<std::uint32_t, Vant::Entity> m_points;
};

} // namespace Marrowlance
