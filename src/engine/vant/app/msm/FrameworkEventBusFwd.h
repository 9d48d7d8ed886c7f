#pragma once

#include "vuz/vant/event/EventBusTraits.h"
#include "vuz/vant/event/EventNodeAddressPolicyGlobal.h"

namespace Vant {

// The application's event bus, owned by the state machine, and the node type of its receivers.
// Posting, subscribing and detaching need the bus's definition: vuz/vant/event/EventBus.h.
using FrameworkEventBus = EventBus<FrameworkEventBusTraits>;
using FrameworkEventNode = EventNodeAddressPolicyGlobal<FrameworkEventBus, FrameworkNullBusAddress>;

} // namespace Vant
