#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/ChunkedEventList.h"
#include "vuz/vant/event/DelayedEventEntry.h"
#include "vuz/vant/event/EventBusAddress.h"
#include "vuz/vant/event/EventQueueBase.h"
#include "vuz/vant/event/EventQueueCallbackRef.h"
#include "vuz/vant/event/EventTypeId.h"

namespace Vant {

// Queue of the events of type E on an unaddressed bus (system or framework): the addresses given
// are ignored and every callback gets the bus's empty address.
template <class Bus, class E, class A>
class EventQueueAddressPolicyGlobal final : public EventQueueBase<EventQueueAddressPolicyGlobal<Bus, E, A>, A> {
public:
    using Event = E;
    using Interface = EventQueueInterface<A>;

    void Clear() override { m_pending.Clear(); }

    void PushDelayed(A, const void* events, int count, float delay) override {
        const E* typed = static_cast<const E*>(events);
        for (int i = 0; i < count; ++i)
            m_delayed.push_back(DelayedEventEntry<E>{delay, typed[i]});
    }

    std::uint32_t Push(A, const void* events, int count) override {
        const std::uint32_t first = GetEventCount();
        if (count > 0)
            m_pending.Append(static_cast<const E*>(events), static_cast<std::size_t>(count));
        return first;
    }

    std::uint32_t GetEventCount() const override { return static_cast<std::uint32_t>(m_pending.size()); }

    void RemoveFront(int n) override {
        if (n > 0)
            m_pending.PopFront(static_cast<std::size_t>(n));
    }

    UniquePtr<Interface> Clone() const override {
        UniquePtr<EventQueueAddressPolicyGlobal> clone = MakeUnique<EventQueueAddressPolicyGlobal>(GetAllocatorCore());
        for (std::size_t i = 0; i < m_pending.size(); ++i)
            clone->m_pending.Append(&m_pending[i], 1);
        return UniquePtr<Interface>(std::move(clone));
    }

    std::uint32_t GetEventTypeId() const override { return EventTypeIdOf<E>(); }

    void DispatchRange(const EventQueueCallbackRef* callback, int first, int count) override {
        const int available = static_cast<int>(GetEventCount()) - first;
        const int n = std::min(count, available);
        if (n <= 0 || first < 0)
            return;
        const A address = NoBusAddress<A>();
        for (int i = first; i < first + n; ++i)
            callback->invoke(callback->context, &address, &m_pending[static_cast<std::size_t>(i)], 0.0f);
    }

    void UpdateDelayed(float dt) override { UpdateDelayedEntries(m_delayed, dt); }

    void ForEachDelayed(const EventQueueCallbackRef* callback) override {
        const A address = NoBusAddress<A>();
        for (std::size_t i = 0; i < m_delayed.size(); ++i)
            callback->invoke(callback->context, &address, &m_delayed[i].event, m_delayed[i].delay);
    }

    // Typed access for the handler container of the same bus and event type.
    E& At(std::uint32_t index) { return m_pending[index]; }
    std::size_t GetDelayedCount() const { return m_delayed.size(); }
    const DelayedEventEntry<E>& GetDelayed(std::size_t index) const { return m_delayed[index]; }

private:
    ChunkedEventList<E> m_pending;
    Vector<DelayedEventEntry<E>> m_delayed;
};

} // namespace Vant
