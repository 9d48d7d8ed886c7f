#pragma once

#include <cstdint>
#include <functional>

#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Callbacks of one kind on a component manager, called in the order they were added. Each entry has
// a handle (the counter after incrementing it, so the first is 1); nothing removes single entries.
// Compiled once for the manager's two signatures.
template <class Signature> class ComponentObserverList {
public:
    struct Entry {
        std::uint64_t handle;
        std::function<Signature> callback;
    };

    ComponentObserverList();
    ~ComponentObserverList();
    ComponentObserverList(const ComponentObserverList&) = delete;
    ComponentObserverList& operator=(const ComponentObserverList&) = delete;

    // Appends the callback; returns its handle.
    std::uint64_t Add(std::function<Signature> callback);
    // Empties the list and restarts its handles at 1.
    void Reset();

    template <class... Args> void Notify(Args... args) const {
        for (const Entry& entry : m_entries)
            entry.callback(args...);
    }

    std::size_t GetCount() const { return m_entries.size(); }
    std::uint64_t GetHandleCounter() const { return m_handleCounter; }
    const Vector<Entry>& GetEntries() const { return m_entries; }

private:
    Vector<Entry> m_entries;
    std::uint64_t m_handleCounter = 0;
};

} // namespace Vant
