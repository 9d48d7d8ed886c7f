#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

struct EventQueueCallbackRef;

// The waiting events of one event type on one bus, A being the bus's address type. Counts and
// indices cross this interface as 32-bit values.
template <class A> class EventQueueInterface {
public:
    virtual ~EventQueueInterface() = default;

    // Drops every pending event; delayed entries stay.
    virtual void Clear() = 0;
    // Appends count delayed entries, each holding a copy of one of the events.
    virtual void PushDelayed(A address, const void* events, int count, float delay) = 0;
    // Appends copies of count events to the pending events; returns the index of the first.
    virtual std::uint32_t Push(A address, const void* events, int count) = 0;
    virtual std::uint32_t GetEventCount() const = 0;
    // Removes the first n pending events (0 <= n <= count).
    virtual void RemoveFront(int n) = 0;
    // A queue of the same class with copies of the pending events and no delayed entries.
    virtual UniquePtr<EventQueueInterface> Clone() const = 0;
    virtual std::uint32_t GetEventTypeId() const = 0;
    // Calls back for the pending events [first, first + count), cut at the end; events that the
    // callback appends are not visited.
    virtual void DispatchRange(const EventQueueCallbackRef* callback, int first, int count) = 0;
    // Drops the delayed entries that are due and counts the others down by dt.
    virtual void UpdateDelayed(float dt) = 0;
    // Calls back for every delayed entry, including those the callback appends.
    virtual void ForEachDelayed(const EventQueueCallbackRef* callback) = 0;
};

// Due test of delayed entries, shared by every queue and the bus: anything not above zero is due,
// NaN included, so no entry can wait forever.
inline bool IsEventDelayDue(float delay) { return !(delay > 0.0f); }

// One pass over a queue's delayed entries: due entries go, the others move up over them and are
// counted down by dt. Entries is a vector of entries with a `delay` member.
template <class Entries> void UpdateDelayedEntries(Entries& delayed, float dt) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < delayed.size(); ++i) {
        if (IsEventDelayDue(delayed[i].delay))
            continue;
        delayed[i].delay -= dt;
        if (kept != i)
            delayed[kept] = std::move(delayed[i]);
        ++kept;
    }
    delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(kept), delayed.end());
}

} // namespace Vant
