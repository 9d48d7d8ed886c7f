#include "vuz/vant/event/EventQueue.h"

#include <algorithm>
#include <new>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/event/EventQueueCallbackRef.h"

namespace Vant {
namespace {

constexpr std::size_t RoundUp(std::size_t value, std::size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// A pending slot holds the address (on addressed buses), then the event at its own alignment.
template <class A> std::size_t EventOffset(const EventTypeDescriptor& type) {
    return EventQueue<A>::kAddressed ? RoundUp(sizeof(A), type.alignment) : 0;
}

template <class A> std::size_t PendingSlotSize(const EventTypeDescriptor& type) {
    const std::size_t alignment = EventQueue<A>::kAddressed ? std::max(alignof(A), type.alignment) : type.alignment;
    return RoundUp(EventOffset<A>(type) + type.size, alignment);
}

} // namespace

template <class A>
EventQueue<A>::EventQueue(EventTypeId id, const EventTypeDescriptor& type)
    : m_type(&type), m_typeId(id), m_eventOffset(EventOffset<A>(type)), m_pending(PendingSlotSize<A>(type)),
      m_delayedEvents(RoundUp(type.size, type.alignment)) {}

template <class A> EventQueue<A>::~EventQueue() {
    DestroyFront(m_pending.size());
    for (const DelayedEntry& entry : m_delayed)
        DestroyEvent(*m_type, m_delayedEvents.At(entry.slot));
}

template <class A> void EventQueue<A>::DestroyFront(std::size_t n) {
    if (!m_type->destroy)
        return;
    n = std::min(n, m_pending.size());
    for (std::size_t i = 0; i < n; ++i)
        m_type->destroy(GetEvent(static_cast<std::uint32_t>(i)));
}

template <class A> void EventQueue<A>::Clear() {
    DestroyFront(m_pending.size());
    m_pending.PopFront(m_pending.size());
    ++m_clears;
}

template <class A> void EventQueue<A>::PushDelayed(A address, const void* events, int count, float delay) {
    const unsigned char* from = static_cast<const unsigned char*>(events);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t slot = m_delayedEvents.Take();
        void* event = m_delayedEvents.At(slot);
        try {
            CopyConstructEvent(*m_type, event, from + static_cast<std::size_t>(i) * m_type->size);
        } catch (...) {
            m_delayedEvents.GiveBack(slot);
            throw;
        }
        try {
            m_delayed.push_back(DelayedEntry{address, delay, slot});
        } catch (...) {
            DestroyEvent(*m_type, event);
            m_delayedEvents.GiveBack(slot);
            throw;
        }
    }
}

template <class A> std::uint32_t EventQueue<A>::Push(A address, const void* events, int count) {
    const std::uint32_t first = GetEventCount();
    if (count <= 0)
        return first;
    m_pending.ReserveBack(static_cast<std::size_t>(count));
    const unsigned char* from = static_cast<const unsigned char*>(events);
    for (int i = 0; i < count; ++i) {
        unsigned char* slot = static_cast<unsigned char*>(m_pending.BackSlot());
        if constexpr (kAddressed)
            ::new (slot) A(address);
        CopyConstructEvent(*m_type, slot + m_eventOffset, from + static_cast<std::size_t>(i) * m_type->size);
        m_pending.PushBack();
    }
    return first;
}

template <class A> void EventQueue<A>::RemoveFront(int n) {
    if (n <= 0)
        return;
    DestroyFront(static_cast<std::size_t>(n));
    m_pending.PopFront(static_cast<std::size_t>(n));
}

template <class A> UniquePtr<EventQueueInterface<A>> EventQueue<A>::Clone() const {
    UniquePtr<EventQueue> clone = MakeUnique<EventQueue>(GetAllocatorCore(), m_typeId, *m_type);
    if (!clone)
        return UniquePtr<EventQueueInterface<A>>(std::move(clone));
    for (std::uint32_t i = 0; i < GetEventCount(); ++i)
        clone->Push(GetAddress(i), GetEvent(i), 1);
    return UniquePtr<EventQueueInterface<A>>(std::move(clone));
}

template <class A> void EventQueue<A>::DispatchRange(const EventQueueCallbackRef* callback, int first, int count) {
    const int available = static_cast<int>(GetEventCount()) - first;
    const int n = std::min(count, available);
    if (n <= 0 || first < 0)
        return;
    const A none = NoBusAddress<A>();
    // The length is not read again: events the callback appends are not visited. Each event is
    // looked up afresh, the storage behind it never moving.
    for (int i = first; i < first + n; ++i) {
        void* slot = m_pending[static_cast<std::size_t>(i)];
        const void* address = kAddressed ? slot : static_cast<const void*>(&none);
        callback->invoke(callback->context, address, static_cast<unsigned char*>(slot) + m_eventOffset, 0.0f);
    }
}

template <class A> void EventQueue<A>::UpdateDelayed(float dt) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_delayed.size(); ++i) {
        DelayedEntry entry = m_delayed[i];
        if (IsEventDelayDue(entry.delay)) {
            DestroyEvent(*m_type, m_delayedEvents.At(entry.slot));
            m_delayedEvents.GiveBack(entry.slot);
            continue;
        }
        entry.delay -= dt;
        m_delayed[kept++] = entry;
    }
    m_delayed.erase(m_delayed.begin() + static_cast<std::ptrdiff_t>(kept), m_delayed.end());
}

template <class A> void EventQueue<A>::ForEachDelayed(const EventQueueCallbackRef* callback) {
    // The length is read again at each step: entries the callback appends are visited too.
    for (std::size_t i = 0; i < m_delayed.size(); ++i) {
        const DelayedEntry entry = m_delayed[i];
        const A address = kAddressed ? entry.address : NoBusAddress<A>();
        callback->invoke(callback->context, &address, m_delayedEvents.At(entry.slot), entry.delay);
    }
}

template class EventQueue<NullBusAddress>;
template class EventQueue<FrameworkNullBusAddress>;
template class EventQueue<Entity>;
template class EventQueue<int>;

} // namespace Vant
