#pragma once

#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/event/EventBusAddress.h"

namespace Vant {

// The four kinds of bus. Each fixes the address type of its queues, containers and nodes, and
// whether the bus serialises its operations with a lock of its own.

// A world's events without address.
struct SystemEventBusTraits {
    using Address = NullBusAddress;
    static constexpr bool kAddressed = false;
    static constexpr bool kOwnLock = false;
};

// A world's events addressed to an entity.
struct EntityEventBusTraits {
    using Address = Entity;
    static constexpr bool kAddressed = true;
    static constexpr bool kOwnLock = false;
};

// A world's events addressed to a component type id.
struct ComponentEventBusTraits {
    using Address = int;
    static constexpr bool kAddressed = true;
    static constexpr bool kOwnLock = false;
};

// The application's bus, posted to from several threads.
struct FrameworkEventBusTraits {
    using Address = FrameworkNullBusAddress;
    static constexpr bool kAddressed = false;
    static constexpr bool kOwnLock = true;
};

template <class Traits> class EventBus;

} // namespace Vant
