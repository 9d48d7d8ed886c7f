#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

// Sets the key of the entity's database when it is delivered.
struct SetDatabaseFloatEntryRequest : EntityEventBase {
    UtfString m_key;
    float m_value = 0.0f;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::SetDatabaseFloatEntryRequest);
