#pragma once

#include <cstdint>

#include "vuz/vant/reflection/Entity.h"

namespace Vant {

// The empty addresses of the two unaddressed buses: a world's system bus and the framework bus.
struct NullBusAddress {};
struct FrameworkNullBusAddress {};

// The value a bus passes where its caller gives no address.
template <class A> constexpr A NoBusAddress() { return A{}; }
template <> constexpr Entity NoBusAddress<Entity>() { return Entity(Entity::kNone); }
template <> constexpr int NoBusAddress<int>() { return 0; }

// Key of an address in the addressed handler containers' maps.
constexpr std::uint32_t BusAddressKey(Entity address) { return address.GetHandle(); }
constexpr std::uint32_t BusAddressKey(int address) { return static_cast<std::uint32_t>(address); }

} // namespace Vant
