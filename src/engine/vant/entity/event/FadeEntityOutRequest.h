#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

// Asks the effects side to fade the entity out over the duration (seconds).
struct FadeEntityOutRequest : EntityEventBase {
    float m_duration = 0.0f;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::FadeEntityOutRequest);
