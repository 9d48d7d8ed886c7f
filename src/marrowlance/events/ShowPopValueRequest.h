#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/math/Color.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ShowPopValueRequest : Vant::EntityEventBase {
    float m_value = 0.0f;
    Vant::Color m_color;
    Vant::UtfString m_icon;
    float m_size = 0.0f;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::ShowPopValueRequest);
