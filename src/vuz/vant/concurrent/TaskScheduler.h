#pragma once

#include <cstdint>

#include <boost/thread/executors/work.hpp>

namespace boost::executors {
class generic_executor_ref;
class priority_thread_pool;
} // namespace boost::executors

namespace Vant {

// The process-wide pool of worker threads that runs all parallel work, reached through four priority
// executors (0 to 3, higher first) that feed one queue.
class TaskScheduler {
public:
    static constexpr int kDefaultPriority = 2;

    // Creates the pool with `threadCount` workers named "TaskScheduler". Creating it twice is fatal.
    static boost::executors::priority_thread_pool* Create(std::uint32_t threadCount);

    // The executor of priority 0 to 3. Fatal before Create.
    static boost::executors::generic_executor_ref& GetExecutor(int priority);
    static boost::executors::generic_executor_ref& GetDefaultExecutor();

    // The loop of each worker thread.
    static void WorkerLoop(boost::executors::priority_thread_pool* pool);

    // Runs one work item; an exception that escapes it ends the process.
    static void Run(boost::executors::work& callable);
};

// Runs submitted work at once on the submitting thread (continuations: on the completing thread).
boost::executors::generic_executor_ref& GetInlineExecutor();

} // namespace Vant
