#pragma once

#include <condition_variable>
#include <mutex>
#include <utility>

#include "vuz/vant/compat/Deque.h"

namespace Vant {

// A first-in first-out queue that any thread may push to and pop from; every push wakes one thread
// waiting in Pop.
template <class T> class LockedQueue {
public:
    LockedQueue() = default;
    LockedQueue(const LockedQueue&) = delete;
    LockedQueue& operator=(const LockedQueue&) = delete;

    void Push(T value) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_items.push_back(std::move(value));
        m_pushed.notify_one();
    }

    // Moves the front value out; false, without waiting, when the queue is empty.
    bool TryPop(T& out) {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_items.empty())
            return false;
        out = std::move(m_items.front());
        m_items.pop_front();
        return true;
    }

    // Waits until the queue holds a value and takes the front one.
    T Pop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_pushed.wait(lock, [this] { return !m_items.empty(); });
        T value = std::move(m_items.front());
        m_items.pop_front();
        return value;
    }

    bool IsEmpty() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_items.empty();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_pushed;
    Deque<T> m_items;
};

} // namespace Vant
