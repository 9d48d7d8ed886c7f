#pragma once

#include <vector>

#include <boost/thread/future.hpp>

#include "vuz/vant/concurrent/TaskScheduler.h"

namespace boost::executors {
class generic_executor_ref;
}

namespace Vant {

// Selects the form of collect whose future holds the joined futures.
struct collect_with_futures_t {};
inline constexpr collect_with_futures_t collect_with_futures{};

// A future that becomes ready once every given future is ready, with a value or an exception; the
// exceptions are not passed on. Completions are counted on the threads that complete the futures, so
// the executor is not used. An empty list gives a ready future.
boost::future<void> collect(std::vector<boost::future<void>>&& futures,
                            boost::executors::generic_executor_ref& executor = GetInlineExecutor());

// The same, holding the joined (ready) futures in their original order, so that callers can look at
// their results.
boost::future<std::vector<boost::future<void>>> collect(std::vector<boost::future<void>>&& futures,
                                                        collect_with_futures_t);

} // namespace Vant
