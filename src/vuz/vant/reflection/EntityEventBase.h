#pragma once

#include <cstddef>

#include "vuz/vant/reflection/Entity.h"

namespace Vant {

// Base of every entity event and request: the entity the record concerns, which is also its
// first argument. Reflected without fields of its own; each event names its entity "argName" or
// "argName1" at offset 0.
struct EntityEventBase {
    constexpr EntityEventBase() = default;
    constexpr explicit EntityEventBase(Entity entity) : m_entity(entity) {}

    constexpr Entity GetEntity() const { return m_entity; }

    Entity m_entity;
};

// Field name of an event argument by position (1-based) among `count` arguments: "argName" for a
// single argument, else "argName1", "argName2"... Null past the names this table holds.
const char* GetEntityEventArgName(std::size_t position, std::size_t count);

} // namespace Vant
