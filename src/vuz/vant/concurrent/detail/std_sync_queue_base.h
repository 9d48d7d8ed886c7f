#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <utility>

#include <boost/assert/source_location.hpp>
#include <boost/thread/concurrent_queues/queue_op_status.hpp>
#include <boost/throw_exception.hpp>

namespace boost::concurrent::detail {

// A blocking queue over any container with push, pull and empty: one mutex for everything, one
// condition variable for "work arrived or the queue closed". Closing is final.
template <class ValueType, class Queue> class std_sync_queue_base {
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
        std::unique_lock<std::mutex> lock = Lock();
        throw_if_closed(lock);
        m_data.push(std::move(value));
        m_size.store(m_data.size(), std::memory_order_relaxed);
        // Wake a sleeper unless enough wake-ups are already on their way.
        const bool wake = m_waiting > m_waking;
        if (wake)
            ++m_waking;
        lock.unlock();
        if (wake)
            m_notEmpty.notify_one();
    }

    // Takes the top item when there is one.
    bool try_pull(ValueType& out) {
        std::unique_lock<std::mutex> lock = Lock();
        if (m_data.empty())
            return false;
        out = m_data.pull();
        m_size.store(m_data.size(), std::memory_order_relaxed);
        return true;
    }

    // Waits for an item; false once the queue is closed and empty.
    bool wait_pull(ValueType& out) {
        std::unique_lock<std::mutex> lock = Lock();
        bool spun = false;
        for (;;) {
            if (!m_data.empty()) {
                out = m_data.pull();
                m_size.store(m_data.size(), std::memory_order_relaxed);
                return true;
            }
            if (m_closed)
                return false;
            if (!spun) {
                // Work tends to arrive in bursts: look again for a moment before paying for a sleep
                // and a wake-up.
                spun = true;
                lock.unlock();
                for (int i = 0; i < kSpinRounds && m_size.load(std::memory_order_relaxed) == 0; ++i)
                    Pause();
                lock = Lock();
                continue;
            }
            ++m_waiting;
            m_notEmpty.wait(lock);
            --m_waiting;
            if (m_waking > 0)
                --m_waking;
            spun = false;
        }
    }

    bool empty() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data.empty();
    }

protected:
    void throw_if_closed(std::unique_lock<std::mutex>&) {
        if (m_closed)
            boost::throw_exception(
                sync_queue_is_closed(),
                boost::source_location("vuz/vant/concurrent/detail/std_sync_queue_base", 172, "throw_if_closed"));
    }

private:
    static constexpr int kSpinRounds = 4000;

    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    // The lock is held for a few moves only: try for a moment before the kernel puts the thread to sleep.
    std::unique_lock<std::mutex> Lock() {
        for (int i = 0; i < kLockSpins; ++i) {
            if (m_mutex.try_lock())
                return std::unique_lock<std::mutex>(m_mutex, std::adopt_lock);
            Pause();
        }
        return std::unique_lock<std::mutex>(m_mutex);
    }

    static constexpr int kLockSpins = 64;

    mutable std::mutex m_mutex;
    std::condition_variable m_notEmpty;
    Queue m_data;
    std::atomic<std::size_t> m_size{0}; // the item count, for looking without the lock
    int m_waiting = 0;
    int m_waking = 0;
    bool m_closed = false;
};

} // namespace boost::concurrent::detail
