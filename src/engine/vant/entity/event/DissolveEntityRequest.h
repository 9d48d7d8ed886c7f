#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct DissolveEntityRequest : EntityEventBase {
    float m_duration = 0.0f;
    float m_delay = 0.0f;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::DissolveEntityRequest);
