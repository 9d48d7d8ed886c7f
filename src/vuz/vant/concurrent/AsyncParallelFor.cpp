#include "vuz/vant/concurrent/AsyncParallelFor.h"

namespace Vant::detail {

void WaitHelping(std::vector<boost::future<void>>& futures, boost::executors::generic_executor_ref& executor) {
    for (boost::future<void>& future : futures) {
        while (!future.is_ready()) {
            if (!executor.try_executing_one())
                future.wait_for(boost::chrono::milliseconds(1));
        }
    }
}

} // namespace Vant::detail
