#include "vuz/vant/concurrent/priority_thread_pool.h"

#include <algorithm>

#include "vuz/vant/concurrent/TaskScheduler.h"

namespace boost::executors {

void priority_thread_pool::priority_queue::push(work&& item) {
    m_heap.push_back(std::move(item));
    // Sift up: parents of lower priority move down into the hole.
    std::size_t hole = m_heap.size() - 1;
    if (hole == 0)
        return;
    work moving = std::move(m_heap[hole]);
    while (hole > 0) {
        const std::size_t parent = (hole - 1) / 2;
        if (!(m_heap[parent].priority < moving.priority))
            break;
        m_heap[hole] = std::move(m_heap[parent]);
        hole = parent;
    }
    m_heap[hole] = std::move(moving);
}

priority_thread_pool::work priority_thread_pool::priority_queue::pull() {
    if (m_heap.size() > 1)
        std::pop_heap(m_heap.begin(), m_heap.end());
    work top = std::move(m_heap.back());
    m_heap.pop_back();
    return top;
}

priority_thread_pool::priority_thread_pool(std::uint32_t threadCount, const char* name) : m_name(name) {
    try {
        m_threads.reserve(threadCount);
        for (std::uint32_t i = 0; i < threadCount; ++i)
            m_threads.emplace_back([this] { Vant::TaskScheduler::WorkerLoop(this); });
    } catch (...) {
        close();
        join_all();
        throw;
    }
}

priority_thread_pool::~priority_thread_pool() {
    close();
    join_all();
}

void priority_thread_pool::join_all() {
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
}

void priority_thread_pool::submit(std::int32_t priority, executors::work&& callable) {
    m_queue.push(work{priority, std::move(callable)});
}

bool priority_thread_pool::try_executing_one() {
    work item;
    if (!m_queue.try_pull(item))
        return false;
    Vant::TaskScheduler::Run(item.callable);
    return true;
}

} // namespace boost::executors
