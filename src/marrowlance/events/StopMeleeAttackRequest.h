#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct StopMeleeAttackRequest : Vant::EntityEventBase {
    Vant::Entity m_item;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::StopMeleeAttackRequest);
