#pragma once

#include "vuz/vant/event/EventQueueInterface.h"

namespace Vant {

// Between the interface and a queue policy P; adds nothing.
template <class P, class A> class EventQueueBase : public EventQueueInterface<A> {};

} // namespace Vant
