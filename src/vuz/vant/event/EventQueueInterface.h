#pragma once

#include <cstdint>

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

} // namespace Vant
