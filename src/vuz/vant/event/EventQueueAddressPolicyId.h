#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/AddressedEventEntry.h"
#include "vuz/vant/event/ChunkedEventList.h"
#include "vuz/vant/event/DelayedAddressedEventEntry.h"
#include "vuz/vant/event/EventQueueBase.h"
#include "vuz/vant/event/EventQueueCallbackRef.h"
#include "vuz/vant/event/EventTypeId.h"

namespace Vant {

// Queue of the events of type E on an addressed bus (entity or component): every entry keeps the
// address it was posted to. All addresses share one list in posting order.
template <class Bus, class E, class A>
class EventQueueAddressPolicyId final : public EventQueueBase<EventQueueAddressPolicyId<Bus, E, A>, A> {
public:
    using Event = E;
    using Entry = AddressedEventEntry<A, E>;
    using Interface = EventQueueInterface<A>;

    void Clear() override { m_pending.Clear(); }

    void PushDelayed(A address, const void* events, int count, float delay) override {
        const E* typed = static_cast<const E*>(events);
        for (int i = 0; i < count; ++i)
            m_delayed.push_back(DelayedAddressedEventEntry<A, E>{address, typed[i], delay});
    }

    std::uint32_t Push(A address, const void* events, int count) override {
        const std::uint32_t first = GetEventCount();
        const E* typed = static_cast<const E*>(events);
        for (int i = 0; i < count; ++i) {
            const Entry entry{address, typed[i]};
            m_pending.Append(&entry, 1);
        }
        return first;
    }

    std::uint32_t GetEventCount() const override { return static_cast<std::uint32_t>(m_pending.size()); }

    void RemoveFront(int n) override {
        if (n > 0)
            m_pending.PopFront(static_cast<std::size_t>(n));
    }

    UniquePtr<Interface> Clone() const override {
        UniquePtr<EventQueueAddressPolicyId> clone = MakeUnique<EventQueueAddressPolicyId>(GetAllocatorCore());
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
        for (int i = first; i < first + n; ++i) {
            Entry& entry = m_pending[static_cast<std::size_t>(i)];
            callback->invoke(callback->context, &entry.address, &entry.event, 0.0f);
        }
    }

    void UpdateDelayed(float dt) override { UpdateDelayedEntries(m_delayed, dt); }

    void ForEachDelayed(const EventQueueCallbackRef* callback) override {
        for (std::size_t i = 0; i < m_delayed.size(); ++i)
            callback->invoke(callback->context, &m_delayed[i].address, &m_delayed[i].event, m_delayed[i].delay);
    }

    // Typed access for the handler container of the same bus and event type.
    Entry& At(std::uint32_t index) { return m_pending[index]; }
    std::size_t GetDelayedCount() const { return m_delayed.size(); }
    const DelayedAddressedEventEntry<A, E>& GetDelayed(std::size_t index) const { return m_delayed[index]; }

private:
    ChunkedEventList<Entry> m_pending;
    Vector<DelayedAddressedEventEntry<A, E>> m_delayed;
};

} // namespace Vant
