#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Vant {

// One thread that runs posted work in posting order, so that save operations never overlap and a
// later one sees what an earlier one wrote.
class SaveWorker {
public:
    explicit SaveWorker(const char* threadName);
    // Runs everything still queued, then ends the thread: a queued save is never dropped.
    ~SaveWorker();
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;

    void Post(std::function<void()> work);

private:
    void Main(const char* threadName);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace Vant
