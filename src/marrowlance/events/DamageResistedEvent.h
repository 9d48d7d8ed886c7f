#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct DamageResistedEvent : Vant::EntityEventBase {
    Vant::Entity m_owner;
    Vant::Entity m_creator;
    Vant::UtfString m_damageType;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::DamageResistedEvent, Vant::EventQueueBuses::System);
