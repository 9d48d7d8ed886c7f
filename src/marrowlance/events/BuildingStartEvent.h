#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct BuildingStartEvent : Vant::EntityEventBase {
    Vant::Entity m_cubeEntity;
    std::uint32_t m_playerId = 0;
    Vant::Entity m_endCubeEntity;
    bool m_upgrading = false;
    bool m_effects = false;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::BuildingStartEvent);
