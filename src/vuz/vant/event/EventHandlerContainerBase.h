#pragma once

#include "vuz/vant/event/EventHandlerContainerInterface.h"

namespace Vant {

// Between the interface and a container policy P; adds nothing.
template <class P, class A> class EventHandlerContainerBase : public EventHandlerContainerInterface<A> {};

} // namespace Vant
