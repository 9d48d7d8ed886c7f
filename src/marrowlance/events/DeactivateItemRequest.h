#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct DeactivateItemRequest : Vant::EntityEventBase {
    bool m_forced = false;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::DeactivateItemRequest);
