#include "vuz/vant/concurrent/Collect.h"

#include <atomic>
#include <cstdint>
#include <memory>

#include <boost/thread/executors/generic_executor_ref.hpp>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ProfilerScope.h"

namespace Vant {

namespace {

struct Context {
    boost::promise<void> promise;
    bool future_retrieved = false;
    std::atomic<std::int32_t> remaining{0};
    std::vector<boost::future<void>> futures;

    // Only the last of the expected calls completes the promise.
    void Finalize() {
        if (remaining.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        ProfilerScope scope("Collect::Finalize", 0);
        promise.set_value();
        futures.clear();
        boost::promise<void> done;
        done.set_value();
        promise = std::move(done);
    }
};

struct FuturesContext {
    boost::promise<std::vector<boost::future<void>>> promise;
    std::atomic<std::int32_t> remaining{0};
    std::vector<boost::future<void>> joined;
    std::vector<boost::future<void>> continuations;

    void Finalize() {
        if (remaining.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        ProfilerScope scope("Collect::Finalize", 0);
        promise.set_value(std::move(joined));
        continuations.clear();
    }
};

} // namespace

boost::future<void> collect(std::vector<boost::future<void>>&& futures, boost::executors::generic_executor_ref&) {
    if (futures.empty())
        return boost::make_ready_future();

    auto context = std::allocate_shared<Context>(StlAllocatorProxy<Context>());
    boost::future<void> result = context->promise.get_future();
    context->future_retrieved = true;
    context->remaining.store(static_cast<std::int32_t>(futures.size()) + 1);

    for (boost::future<void>& future : futures) {
        boost::future<void> input = std::move(future);
        future = input.then(GetInlineExecutor(), [context](boost::future<void>) { context->Finalize(); });
    }
    context->futures = std::move(futures);
    context->Finalize();
    return result;
}

boost::future<std::vector<boost::future<void>>> collect(std::vector<boost::future<void>>&& futures,
                                                        collect_with_futures_t) {
    if (futures.empty())
        return boost::make_ready_future(std::vector<boost::future<void>>());

    auto context = std::allocate_shared<FuturesContext>(StlAllocatorProxy<FuturesContext>());
    auto result = context->promise.get_future();
    context->remaining.store(static_cast<std::int32_t>(futures.size()) + 1);
    // Sized before any continuation can run: each writes only its own slot.
    context->joined.resize(futures.size());

    std::vector<boost::future<void>> continuations;
    continuations.reserve(futures.size());
    for (std::size_t i = 0; i < futures.size(); ++i) {
        continuations.push_back(
            std::move(futures[i]).then(GetInlineExecutor(), [context, i](boost::future<void> ready) {
                context->joined[i] = std::move(ready);
                context->Finalize();
            }));
    }
    futures.clear();
    context->continuations = std::move(continuations);
    context->Finalize();
    return result;
}

} // namespace Vant
