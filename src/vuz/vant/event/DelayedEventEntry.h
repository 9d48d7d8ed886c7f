#pragma once

namespace Vant {

// A delayed event of an unaddressed queue: the seconds still to wait, then the event.
template <class E> struct DelayedEventEntry {
    float delay;
    E event;
};

} // namespace Vant
