#include "vuz/vant/concurrent/AsyncParallelFor.h"

#include <boost/exception_ptr.hpp>
#include <boost/make_shared.hpp>

namespace Vant::detail {

namespace {

// Boost keeps a future's exception behind its clone interface; this clone only holds the standard
// pointer, so neither storing, copying nor rethrowing touches Boost.Exception's counters.
class StandardExceptionClone final : public boost::exception_detail::clone_base {
public:
    explicit StandardExceptionClone(std::exception_ptr exception) : m_exception(std::move(exception)) {}
    const clone_base* clone() const override { return new StandardExceptionClone(*this); }
    [[noreturn]] void rethrow() const override { std::rethrow_exception(m_exception); }

private:
    std::exception_ptr m_exception;
};

} // namespace

boost::exception_ptr CarryException(std::exception_ptr exception) {
    return boost::exception_ptr(boost::shared_ptr<const boost::exception_detail::clone_base>(
        boost::make_shared<const StandardExceptionClone>(std::move(exception))));
}

void WaitHelping(std::vector<boost::future<void>>& futures, boost::executors::generic_executor_ref& executor) {
    for (boost::future<void>& future : futures) {
        while (!future.is_ready()) {
            if (!executor.try_executing_one())
                future.wait_for(boost::chrono::milliseconds(1));
        }
    }
}

} // namespace Vant::detail
