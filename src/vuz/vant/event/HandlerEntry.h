#pragma once

#include <functional>
#include <utility>

#include "vuz/vant/compat/SmallVector.h"

namespace Vant {

class EventNodeBase;

// One subscribed handler: the key of the node it is filed under and the callable.
template <class E> struct HandlerEntry {
    const EventNodeBase* key = nullptr;
    std::function<void(E&)> handler;
    // Cleared when the entry's node detaches while its container dispatches: the entry is no longer
    // called and goes once the dispatch is over.
    bool active = true;
};

// The handlers of one event type (and, on an addressed bus, one address), in subscription order
// until a removal swaps the last entry into the removed one's place. Two entries fit inside.
template <class E> using HandlerList = SmallVector<HandlerEntry<E>, 2>;

// Removes the first entry with the key, the last entry taking its place. Prefers an entry already
// marked inactive, so that a removal put off during a dispatch removes the entry it marked.
template <class E> bool RemoveFirstHandler(HandlerList<E>& list, const EventNodeBase* key) {
    auto found = list.end();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->key != key)
            continue;
        if (!it->active) {
            found = it;
            break;
        }
        if (found == list.end())
            found = it;
    }
    if (found == list.end())
        return false;
    if (found != list.end() - 1)
        std::swap(*found, list.back());
    list.pop_back();
    return true;
}

// Removes every entry with the key, one at a time as above.
template <class E> void RemoveAllHandlers(HandlerList<E>& list, const EventNodeBase* key) {
    while (RemoveFirstHandler(list, key)) {
    }
}

} // namespace Vant
