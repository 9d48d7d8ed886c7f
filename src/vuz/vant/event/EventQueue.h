#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/ChunkedEventList.h"
#include "vuz/vant/event/EventBusAddress.h"
#include "vuz/vant/event/EventQueueCallbackRef.h"
#include "vuz/vant/event/EventQueueInterface.h"
#include "vuz/vant/event/EventTypeDescriptor.h"

namespace Vant {

// The queue of one event type on one bus, A being the bus's address type. One class serves every
// event type: events are copied and destroyed through the type's descriptor.
//
// On an addressed bus (entity, component) each event keeps the address it was posted to; all
// addresses share one list in posting order. On the others (system, framework) the addresses given
// are ignored and every callback gets the bus's empty address.
template <class A> class EventQueue final : public EventQueueInterface<A> {
public:
    static constexpr bool kAddressed = !std::is_empty_v<A>;

    EventQueue(EventTypeId id, const EventTypeDescriptor& type);
    explicit EventQueue(const EventTypeDescriptor& type) : EventQueue(type.typeId(), type) {}
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;
    ~EventQueue() override;

    void Clear() override;
    void PushDelayed(A address, const void* events, int count, float delay) override;
    std::uint32_t Push(A address, const void* events, int count) override;
    std::uint32_t GetEventCount() const override { return static_cast<std::uint32_t>(m_pending.size()); }
    void RemoveFront(int n) override;
    UniquePtr<EventQueueInterface<A>> Clone() const override;
    std::uint32_t GetEventTypeId() const override { return m_typeId; }
    void DispatchRange(const EventQueueCallbackRef* callback, int first, int count) override;
    void UpdateDelayed(float dt) override;
    void ForEachDelayed(const EventQueueCallbackRef* callback) override;

    const EventTypeDescriptor& GetEventType() const { return *m_type; }

    // A pending event and the address it was posted to.
    void* GetEvent(std::uint32_t index) const { return static_cast<unsigned char*>(m_pending[index]) + m_eventOffset; }
    A GetAddress(std::uint32_t index) const {
        if constexpr (kAddressed)
            return *static_cast<const A*>(m_pending[index]);
        else
            return NoBusAddress<A>();
    }
    template <class E> E& At(std::uint32_t index) const { return *static_cast<E*>(GetEvent(index)); }

    // A delayed entry: its seconds still to wait, address and event.
    std::size_t GetDelayedCount() const { return m_delayed.size(); }
    float GetDelay(std::size_t index) const { return m_delayed[index].delay; }
    A GetDelayedAddress(std::size_t index) const { return m_delayed[index].address; }
    void* GetDelayedEvent(std::size_t index) const { return m_delayedEvents.At(m_delayed[index].slot); }
    template <class E> E& GetDelayedAt(std::size_t index) const { return *static_cast<E*>(GetDelayedEvent(index)); }

    // How many times Clear ran: a dispatch walking the pending events stops when it changes.
    std::uint32_t GetClearCount() const { return m_clears; }
    // Whether Clear ran since the last call; for the bus that owns the queue. A posting record made
    // before a clear names an event that is gone, or one posted after the clear in its place: the
    // bus drops such records.
    bool TakeCleared() {
        const bool cleared = m_clears != m_clearsTaken;
        m_clearsTaken = m_clears;
        return cleared;
    }

private:
    struct DelayedEntry {
        [[no_unique_address]] A address;
        float delay;
        std::uint32_t slot; // of the event in m_delayedEvents
    };

    void DestroyFront(std::size_t n);

    const EventTypeDescriptor* m_type;
    EventTypeId m_typeId;
    std::size_t m_eventOffset; // of the event in a pending slot, behind the address
    ChunkedEventList m_pending;
    EventSlotPool m_delayedEvents;
    Vector<DelayedEntry> m_delayed;
    std::uint32_t m_clears = 0;
    std::uint32_t m_clearsTaken = 0;
};

extern template class EventQueue<NullBusAddress>;
extern template class EventQueue<FrameworkNullBusAddress>;
extern template class EventQueue<Entity>;
extern template class EventQueue<int>;

} // namespace Vant
