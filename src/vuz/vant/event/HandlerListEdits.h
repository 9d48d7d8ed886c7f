#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/HandlerEntry.h"

namespace Vant {

// Changes to a container's handler lists made while that container dispatches. A handler may
// detach a node (its own included) or subscribe on the same bus while it runs: the lists being
// walked must not move or lose the callable that runs. Removed entries are marked inactive at once
// and no longer called; additions and removals are applied, in the order they were made, when the
// outermost dispatch of the container ends, so the lists end up as if they had been applied at once.
template <class E> class HandlerListEdits {
public:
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

    void DeferAdd(HandlerList<E>& list, const EventNodeBase* key, std::function<void(E&)> handler) {
        m_edits.push_back(Edit{&list, key, std::move(handler), Kind::Add});
    }

    // Marks the first active entry of the key inactive (every one when all is set).
    void DeferRemove(HandlerList<E>& list, const EventNodeBase* key, bool all) {
        for (HandlerEntry<E>& entry : list) {
            if (entry.key == key && entry.active) {
                entry.active = false;
                if (!all)
                    break;
            }
        }
        m_edits.push_back(Edit{&list, key, {}, all ? Kind::RemoveAll : Kind::RemoveFirst});
    }

private:
    enum class Kind : std::uint8_t { Add, RemoveFirst, RemoveAll };
    struct Edit {
        HandlerList<E>* list;
        const EventNodeBase* key;
        std::function<void(E&)> handler;
        Kind kind;
    };

    void Apply() {
        Vector<Edit> edits;
        edits.swap(m_edits);
        for (Edit& edit : edits) {
            switch (edit.kind) {
            case Kind::Add:
                edit.list->push_back(HandlerEntry<E>{edit.key, std::move(edit.handler), true});
                break;
            case Kind::RemoveFirst:
                RemoveFirstHandler(*edit.list, edit.key);
                break;
            case Kind::RemoveAll:
                RemoveAllHandlers(*edit.list, edit.key);
                break;
            }
        }
    }

    std::uint32_t m_depth = 0;
    Vector<Edit> m_edits;
};

} // namespace Vant
