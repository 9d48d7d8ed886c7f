#pragma once

namespace Vant {

// A delayed event of an addressed queue: the address, the event, then the seconds still to wait.
template <class A, class E> struct DelayedAddressedEventEntry {
    A address;
    E event;
    float delay;
};

} // namespace Vant
