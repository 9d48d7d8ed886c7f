#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

// Sets the key of the entity's database when it is delivered.
struct SetDatabaseStringEntryRequest : EntityEventBase {
    UtfString m_key;
    UtfString m_value;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::SetDatabaseStringEntryRequest);
