#pragma once

namespace Vant {

// A pending event of an addressed queue: the address it was posted to, then the event.
template <class A, class E> struct AddressedEventEntry {
    A address;
    E event;
};

} // namespace Vant
