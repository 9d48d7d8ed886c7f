#include "vuz/vant/concurrent/TaskScheduler.h"

#include <exception>

#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/executors/inline_executor.hpp>

#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/concurrent/ThreadHelpers.h"
#include "vuz/vant/concurrent/priority_executor_adapter.h"
#include "vuz/vant/concurrent/priority_thread_pool.h"

namespace Vant {

namespace {

struct ExecutorTable {
    boost::priority_executor_adapter adapters[4];
    boost::executors::generic_executor_ref executors[4];

    explicit ExecutorTable(boost::executors::priority_thread_pool* pool)
        : adapters{{pool, 0}, {pool, 1}, {pool, 2}, {pool, 3}}, executors{adapters[0], adapters[1], adapters[2],
                                                                          adapters[3]} {}
};

ExecutorTable& GetExecutorTable() {
    static ExecutorTable table(GetSingletonRegistry()->Get<boost::executors::priority_thread_pool>());
    return table;
}

} // namespace

boost::executors::priority_thread_pool* TaskScheduler::Create(std::uint32_t threadCount) {
    return GetSingletonRegistry()->Create<boost::executors::priority_thread_pool>(threadCount, "TaskScheduler");
}

boost::executors::generic_executor_ref& TaskScheduler::GetExecutor(int priority) {
    return GetExecutorTable().executors[priority];
}

boost::executors::generic_executor_ref& TaskScheduler::GetDefaultExecutor() {
    return GetExecutorTable().executors[kDefaultPriority];
}

void TaskScheduler::WorkerLoop(boost::executors::priority_thread_pool* pool) {
    SetThreadName(pool->name());
    boost::executors::priority_thread_pool::work item;
    while (pool->wait_pull(item)) {
        Run(item.callable);
        item.callable = boost::executors::work();
    }
}

void TaskScheduler::Run(boost::executors::work& callable) {
    try {
        callable();
    } catch (const std::exception& e) {
        Abort(e.what(), nullptr, true);
    } catch (...) {
        Abort("ERROR: unhandled exception!", nullptr, true);
    }
}

boost::executors::generic_executor_ref& GetInlineExecutor() {
    static boost::executors::inline_executor executor;
    static boost::executors::generic_executor_ref reference(executor);
    return reference;
}

} // namespace Vant
