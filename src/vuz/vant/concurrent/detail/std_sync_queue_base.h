#pragma once

#include <condition_variable>
#include <mutex>
#include <utility>

#include <boost/assert/source_location.hpp>
#include <boost/thread/concurrent_queues/queue_op_status.hpp>
#include <boost/throw_exception.hpp>

namespace boost::concurrent::detail {

// A blocking queue over any container with push, pull and empty: one mutex for everything, one
// condition variable for "work arrived or the queue closed". Closing is final.
template <class ValueType, class Queue>
class std_sync_queue_base {
public:
    using value_type = ValueType;

    std_sync_queue_base() = default;
    std_sync_queue_base(const std_sync_queue_base&) = delete;
    std_sync_queue_base& operator=(const std_sync_queue_base&) = delete;

    bool closed() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_closed;
    }

    void close() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
        }
        m_notEmpty.notify_all();
    }

    // Throws sync_queue_is_closed once the queue is closed.
    void push(ValueType&& value) {
        std::unique_lock<std::mutex> lock(m_mutex);
        throw_if_closed(lock);
        m_data.push(std::move(value));
        const bool wake = m_waiting > 0;
        lock.unlock();
        if (wake)
            m_notEmpty.notify_one();
    }

    // Takes the top item when there is one.
    bool try_pull(ValueType& out) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_data.empty())
            return false;
        out = m_data.pull();
        return true;
    }

    // Waits for an item; false once the queue is closed and empty.
    bool wait_pull(ValueType& out) {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (!m_data.empty()) {
                out = m_data.pull();
                return true;
            }
            if (m_closed)
                return false;
            ++m_waiting;
            m_notEmpty.wait(lock);
            --m_waiting;
        }
    }

    bool empty() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data.empty();
    }

protected:
    void throw_if_closed(std::unique_lock<std::mutex>&) {
        if (m_closed)
            boost::throw_exception(sync_queue_is_closed(),
                                   boost::source_location("vuz/vant/concurrent/detail/std_sync_queue_base", 172,
                                                          "throw_if_closed"));
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_notEmpty;
    Queue m_data;
    int m_waiting = 0;
    bool m_closed = false;
};

} // namespace boost::concurrent::detail
