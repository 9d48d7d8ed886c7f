#include "vuz/vant/save/SaveWorker.h"

#include <utility>

#include "vuz/vant/concurrent/ThreadHelpers.h"

namespace Vant {

SaveWorker::SaveWorker(const char* threadName) : m_thread([this, threadName] { Main(threadName); }) {}

SaveWorker::~SaveWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SaveWorker::Post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(work));
    }
    m_wake.notify_one();
}

void SaveWorker::Main(const char* threadName) {
    SetThreadName(threadName);
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        work();
    }
}

} // namespace Vant
