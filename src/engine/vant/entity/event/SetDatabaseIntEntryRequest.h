#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

// Sets the key of the entity's database when it is delivered.
struct SetDatabaseIntEntryRequest : EntityEventBase {
    UtfString m_key;
    std::int32_t m_value = 0;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::SetDatabaseIntEntryRequest);
