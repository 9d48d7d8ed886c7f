#pragma once

#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include <boost/thread/executors/work.hpp>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/concurrent/detail/std_sync_queue_base.h"

namespace boost::executors {

// The engine's worker pool: one queue ordered by priority, higher values taken first, shared by every
// priority entry point. Work queued before closing still runs; the workers end once it is drained.
class priority_thread_pool {
public:
    struct work {
        std::int32_t priority = 0;
        executors::work callable;

        // Only the priority orders items; equal priorities come out in heap order, not arrival order.
        bool operator<(const work& other) const { return priority < other.priority; }
    };

    // Max-heap in one growing vector on the process-wide allocator.
    class priority_queue {
    public:
        bool empty() const { return m_heap.empty(); }
        std::size_t size() const { return m_heap.size(); }
        void push(work&& item);
        work pull();

    private:
        std::vector<work, Vant::StlAllocatorProxy<work>> m_heap;
    };

    // Starts `threadCount` workers named `name`. If a worker cannot start, the queue is closed (the
    // started workers end) and the failure propagates.
    priority_thread_pool(std::uint32_t threadCount, const char* name);

    // Closes the queue and joins every worker after the queue drained.
    ~priority_thread_pool();

    priority_thread_pool(const priority_thread_pool&) = delete;
    priority_thread_pool& operator=(const priority_thread_pool&) = delete;

    void close() { m_queue.close(); }
    bool closed() const { return m_queue.closed(); }

    // Throws sync_queue_is_closed after close.
    void submit(std::int32_t priority, executors::work&& callable);

    // Runs one queued item on the calling thread; false when none is queued.
    bool try_executing_one();

    // Waits for the next item; false once closed and drained.
    bool wait_pull(work& out) { return m_queue.wait_pull(out); }

    const char* name() const { return m_name; }
    std::size_t thread_count() const { return m_threads.size(); }

private:
    void join_all();

    std::vector<std::thread> m_threads;
    concurrent::detail::std_sync_queue_base<work, priority_queue> m_queue;
    const char* m_name;
};

} // namespace boost::executors
