#pragma once

#include <cstdint>

#include "vuz/vant/concurrent/priority_thread_pool.h"

namespace boost {

// One priority entry point into the pool, in the shape Boost's executor references expect.
class priority_executor_adapter {
public:
    priority_executor_adapter(executors::priority_thread_pool* pool, std::int32_t priority)
        : m_pool(pool), m_priority(priority) {}

    // Closing any entry point closes the shared queue, so all of them.
    void close() { m_pool->close(); }
    bool closed() { return m_pool->closed(); }
    void submit(executors::work&& closure) { m_pool->submit(m_priority, std::move(closure)); }
    bool try_executing_one() { return m_pool->try_executing_one(); }

    std::int32_t priority() const { return m_priority; }

private:
    executors::priority_thread_pool* m_pool;
    std::int32_t m_priority;
};

} // namespace boost
