#pragma once

#include <cstdint>

namespace Vant {

class Type;

// The reflected type of an event type id when it is EntityEventBase or derives from it through any
// number of bases: the events that the system bus forwards to entity handlers. Null otherwise.
const Type* FindEntityEventType(std::uint32_t id);

} // namespace Vant
