#pragma once

#include <cstdint>

#include "marrowlance/resource/ResourceBasket.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ResourceChangeEvent : Vant::EntityEventBase {
    ResourceBasket m_basket;
    std::uint32_t m_graphId = 0;
    bool m_add = false;
    bool m_wasProduced = false;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::ResourceChangeEvent);
