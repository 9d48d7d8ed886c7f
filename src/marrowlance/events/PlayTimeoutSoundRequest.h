#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct PlayTimeoutSoundRequest : Vant::EntityEventBase {
    float m_timeout = 0.0f;
    Vant::UtfString m_sound;
    Vant::Entity m_owner;
    bool m_positive = false;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::PlayTimeoutSoundRequest);
