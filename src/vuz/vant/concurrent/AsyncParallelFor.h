#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/future.hpp>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/concurrent/CpuCoreCount.h"
#include "vuz/vant/concurrent/TaskScheduler.h"

namespace Vant {

namespace detail {

// The form in which a task's exception waits in its future: held through std::exception_ptr, whose
// count is atomic, and rethrown as the very object the task threw. Boost's own copies share a
// plain counter between the copy the caller catches and the original the worker may be the last
// to release.
boost::exception_ptr CarryException(std::exception_ptr exception);

// Runs the function as a task on the executor. The future holds its result, or the exception that
// left it in the form above.
template <class Function> auto LaunchTask(boost::executors::generic_executor_ref& executor, Function&& function) {
    using Result = std::invoke_result_t<std::decay_t<Function>&>;
    auto promise = std::allocate_shared<boost::promise<Result>>(StlAllocatorProxy<boost::promise<Result>>());
    boost::future<Result> future = promise->get_future();
    executor.submit([promise, task = std::forward<Function>(function)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                task();
                promise->set_value();
            } else {
                promise->set_value(task());
            }
        } catch (...) {
            promise->set_exception(CarryException(std::current_exception()));
        }
    });
    return future;
}

// Starts one task per piece: `pieces` consecutive ranges of [begin, begin + count), the first
// count % pieces of them one index longer. Each task calls body(index) in order.
template <class Body>
void StartPieces(std::vector<boost::future<void>>& futures, std::uint32_t begin, std::uint32_t count,
                 std::uint32_t pieces, const Body& body, boost::executors::generic_executor_ref& executor) {
    futures.reserve(futures.size() + pieces);
    const std::uint32_t base = count / pieces;
    const std::uint32_t longer = count % pieces;
    std::uint32_t first = begin;
    for (std::uint32_t piece = 0; piece < pieces; ++piece) {
        const std::uint32_t last = first + base + (piece < longer ? 1u : 0u);
        futures.push_back(LaunchTask(executor, [body, first, last] {
            ProfilerScope scope("async_parallel_for_impl", 0);
            for (std::uint32_t index = first; index < last; ++index)
                body(index);
        }));
        first = last;
    }
}

// Waits for every future, running queued work meanwhile so that a caller on a worker thread cannot
// starve the tasks it waits for.
void WaitHelping(std::vector<boost::future<void>>& futures, boost::executors::generic_executor_ref& executor);

} // namespace detail

// Cuts [begin, end) into ceil(n / granularity) pieces whose lengths differ by at most one, starts each
// as a task on the executor and appends the tasks' futures. An exception in a task is stored in its
// future. A granularity of 0 counts as 1.
template <class Body>
void async_parallel_for(std::vector<boost::future<void>>& futures, std::uint32_t begin, std::uint32_t end,
                        const Body& body, std::uint32_t granularity,
                        boost::executors::generic_executor_ref& executor = TaskScheduler::GetDefaultExecutor()) {
    if (end <= begin)
        return;
    const std::uint32_t count = end - begin;
    const std::uint64_t g = std::max<std::uint32_t>(granularity, 1u);
    const auto pieces = static_cast<std::uint32_t>((std::uint64_t(count) + g - 1) / g);
    detail::StartPieces(futures, begin, count, pieces, body, executor);
}

template <class Body>
std::vector<boost::future<void>>
async_parallel_for(std::uint32_t begin, std::uint32_t end, const Body& body, std::uint32_t granularity,
                   boost::executors::generic_executor_ref& executor = TaskScheduler::GetDefaultExecutor()) {
    std::vector<boost::future<void>> futures;
    async_parallel_for(futures, begin, end, body, granularity, executor);
    return futures;
}

// Runs body(index) for every index of [begin, end) in min(n, core count) tasks and waits for all of
// them; then passes on the first exception a task stored, if any.
template <class Body>
void AsyncParallelFor(std::uint32_t begin, std::uint32_t end, const Body& body,
                      boost::executors::generic_executor_ref& executor = TaskScheduler::GetDefaultExecutor()) {
    if (end <= begin)
        return;
    const std::uint32_t count = end - begin;
    std::vector<boost::future<void>> futures;
    detail::StartPieces(futures, begin, count, std::min(count, GetCpuCoreCount()), body, executor);
    detail::WaitHelping(futures, executor);
    for (boost::future<void>& future : futures)
        future.get();
}

// Runs the function as a task on the executor; the future holds its result or its exception.
template <class Function> auto AsyncLaunch(boost::executors::generic_executor_ref& executor, Function&& function) {
    return detail::LaunchTask(executor, std::forward<Function>(function));
}

} // namespace Vant
