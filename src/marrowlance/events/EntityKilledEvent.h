#pragma once

#include "engine/vant/entity/team/TeamId.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct EntityKilledEvent : Vant::EntityEventBase {
    Vant::IdString m_blueprint;
    Vant::IdString m_damageType;
    Vant::TeamId m_team;
    Vant::Entity m_owner;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::EntityKilledEvent);
