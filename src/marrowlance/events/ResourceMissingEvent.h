#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ResourceMissingEvent : Vant::EntityEventBase {
    Vant::UtfString m_resource;
    bool m_negative = false;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::ResourceMissingEvent);
