#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/HandlerEntry.h"

namespace Vant {

// Changes to a container's handler lists made while that container dispatches. A handler may
// detach a node (its own included) or subscribe on the same bus while it runs: the lists being
// walked must not move or lose the callable that runs. Removed entries are marked inactive at once
// and no longer called; additions and removals are applied, in the order they were made, when the
// outermost dispatch of the container ends, so the lists end up as if they had been applied at once.
class HandlerListEdits {
public:
    HandlerListEdits();
    HandlerListEdits(const HandlerListEdits&) = delete;
    HandlerListEdits& operator=(const HandlerListEdits&) = delete;
    ~HandlerListEdits();

    bool IsDispatching() const { return m_depth != 0; }

    // Marks the whole of a dispatch; the edits are applied when the outermost one ends, also when a
    // handler throws.
    class DispatchScope {
    public:
        explicit DispatchScope(HandlerListEdits& edits) : m_edits(edits) { ++m_edits.m_depth; }
        ~DispatchScope() {
            if (--m_edits.m_depth == 0 && !m_edits.m_edits.empty())
                m_edits.Apply();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        HandlerListEdits& m_edits;
    };

    void DeferAdd(HandlerList& list, const EventNodeBase* key, EventHandler handler);
    // Marks the first active entry of the key inactive (every one when all is set).
    void DeferRemove(HandlerList& list, const EventNodeBase* key, bool all);

private:
    enum class Kind : std::uint8_t { Add, RemoveFirst, RemoveAll };
    struct Edit {
        HandlerList* list;
        const EventNodeBase* key;
        EventHandler handler;
        Kind kind;
    };

    void Apply();

    std::uint32_t m_depth = 0;
    Vector<Edit> m_edits;
};

} // namespace Vant
