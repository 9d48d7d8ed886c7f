#pragma once

#include "vuz/vant/event/EventBusAddress.h"
#include "vuz/vant/event/EventNodeSharedImpl.h"

namespace Vant {

// A node of an addressed bus: its handlers are filed under its address, which must not change
// while the node is attached.
template <class Bus, class A> class EventNodeAddressPolicyId : public EventNodeSharedImpl<Bus> {
public:
    EventNodeAddressPolicyId() = default;
    EventNodeAddressPolicyId(const EventNodeAddressPolicyId&) = default;
    // Detaches while the address can still be read: the containers find the node's entries by it.
    ~EventNodeAddressPolicyId() override { this->UnsubscribeAll(); }

    A GetAddress() const { return m_address; }
    void SetAddress(A address) { m_address = address; }

private:
    A m_address = NoBusAddress<A>();
};

} // namespace Vant
