#pragma once

#include "engine/vant/entity/Entity.h"

namespace Vant {

// Base of the events that concern one entity. The entity is the first field of every entity
// event: the system bus forwards such events to the entity bus's handlers of that entity.
struct EntityEventBase {
    Entity entity;
};

} // namespace Vant
