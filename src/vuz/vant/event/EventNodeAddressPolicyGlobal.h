#pragma once

#include "vuz/vant/event/EventNodeSharedImpl.h"

namespace Vant {

// A node of an unaddressed bus: its handlers are filed without address.
template <class Bus, class A> class EventNodeAddressPolicyGlobal : public EventNodeSharedImpl<Bus> {};

} // namespace Vant
