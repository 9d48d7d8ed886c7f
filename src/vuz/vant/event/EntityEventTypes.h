#pragma once

#include <cstdint>

namespace Vant {

// The event types that the system bus forwards to entity handlers, with their sizes: the hashed
// event types deriving from EntityEventBase, filed by their declarations at start-up.
void RegisterEntityEventType(std::uint32_t id, std::uint32_t size);
// Size of the entity event type with that id; 0 when the id names no entity event type.
std::uint32_t FindEntityEventTypeSize(std::uint32_t id);

} // namespace Vant
