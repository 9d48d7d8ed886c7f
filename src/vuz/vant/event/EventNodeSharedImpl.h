#pragma once

#include <utility>

#include "vuz/vant/event/EventNodeBase.h"

namespace Vant {

// A node that knows the one bus it is attached to (null while detached). Handlers subscribed
// through it are filed under its key and live until it detaches; the bus keeps no list of nodes
// and the node none of its subscriptions.
template <class Bus> class EventNodeSharedImpl : public EventNodeBase {
public:
    EventNodeSharedImpl() = default;
    // A copy starts detached and owns no handler.
    EventNodeSharedImpl(const EventNodeSharedImpl&) : EventNodeBase() {}
    EventNodeSharedImpl& operator=(const EventNodeSharedImpl&) = delete;
    virtual ~EventNodeSharedImpl() { UnsubscribeAll(); }

    // Removes the node's handlers from every container of its bus and detaches it.
    void UnsubscribeAll() {
        if (!m_bus)
            return;
        m_bus->RemoveHandlers(GetNodeKey());
        m_bus = nullptr;
    }

    // Subscribes a member function of object for events of type E; does nothing while detached.
    template <class E, class Object, class Member> void Subscribe(Object* object, Member member) {
        if (m_bus)
            m_bus->template Subscribe<E>(this, object, member);
    }

    // Subscribes a callable taking an E&; does nothing while detached.
    template <class E, class Callable> void Subscribe(Callable&& callable) {
        if (m_bus)
            m_bus->template Subscribe<E>(this, std::forward<Callable>(callable));
    }

    Bus* GetBus() const { return m_bus; }
    // Attaches the node; a node is attached only while detached.
    void SetBus(Bus* bus) { m_bus = bus; }

    const EventNodeBase* GetNodeKey() const { return this; }

private:
    Bus* m_bus = nullptr;
};

} // namespace Vant
