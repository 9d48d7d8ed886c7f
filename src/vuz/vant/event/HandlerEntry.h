#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "vuz/vant/compat/SmallVector.h"

namespace Vant {

class EventNodeBase;

// An event of a type known only to the handler it is passed to; never defined. Handlers take it by
// reference rather than as a void pointer: std::function then passes it in a register.
struct AnyEvent;

inline AnyEvent& AsAnyEvent(void* event) { return *static_cast<AnyEvent*>(event); }
template <class E> E& AnyEventAs(AnyEvent& event) { return *static_cast<E*>(static_cast<void*>(&event)); }

// A subscribed handler as the containers keep it, whatever the event type. AdaptEventHandler makes
// one from a callable taking the typed event.
using EventHandler = std::function<void(AnyEvent&)>;

// The handler calling `callable` with the event as an E&. An empty std::function or a null
// pointer gives an empty handler, which throws bad_function_call when called.
template <class E, class Callable> EventHandler AdaptEventHandler(Callable&& callable) {
    using Stored = std::decay_t<Callable>;
    if constexpr (std::is_constructible_v<bool, const Stored&>)
        if (!static_cast<bool>(callable))
            return EventHandler();
    return EventHandler(
        [stored = Stored(std::forward<Callable>(callable))](AnyEvent& event) mutable { stored(AnyEventAs<E>(event)); });
}

// One subscribed handler: the key of the node it is filed under and the callable.
struct HandlerEntry {
    const EventNodeBase* key = nullptr;
    EventHandler handler;
    // Cleared when the entry's node detaches while its container dispatches: the entry is no longer
    // called and goes once the dispatch is over.
    bool active = true;
};

// The handlers of one event type (and, on an addressed bus, one address), in subscription order
// until a removal swaps the last entry into the removed one's place. Two entries fit inside.
using HandlerList = SmallVector<HandlerEntry, 2>;

// Removes the first entry with the key, the last entry taking its place. Prefers an entry already
// marked inactive, so that a removal put off during a dispatch removes the entry it marked.
bool RemoveFirstHandler(HandlerList& list, const EventNodeBase* key);

// Removes every entry with the key, one at a time as above.
void RemoveAllHandlers(HandlerList& list, const EventNodeBase* key);

} // namespace Vant
