// Frames are resolved in this file with libbacktrace (shipped with GCC), so no other module
// allocates the texts this one frees.
#define BOOST_STACKTRACE_USE_BACKTRACE

#include "platform/win32/StackWalker.h"

#include <boost/stacktrace/frame.hpp>
#include <boost/stacktrace/stacktrace.hpp>
#include <dlfcn.h>
#include <mutex>
#include <string>

namespace {

// One walk at a time: the symbol reader is not safe for concurrent use.
std::mutex& WalkLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

StackWalker::StackWalker(int options, const char* /*symbolPath*/, unsigned /*processId*/, void* /*process*/)
    : m_options(options) {}

StackWalker::~StackWalker() = default;

__attribute__((noinline)) bool StackWalker::ShowCallstack() {
    std::lock_guard<std::mutex> guard(WalkLock());
    // Skip this function's own frame: the trace starts at its caller.
    boost::stacktrace::stacktrace trace(1, kMaxFrames);
    for (const boost::stacktrace::frame& frame : trace) {
        const char* address = static_cast<const char*>(frame.address());
        if (!address)
            continue;
        // Return addresses point after the call; the call itself is one byte back.
        Report(address - 1);
    }
    return true;
}

bool StackWalker::ShowCallstack(void* const* addresses, std::size_t count) {
    std::lock_guard<std::mutex> guard(WalkLock());
    if (count > kMaxFrames)
        count = kMaxFrames;
    for (std::size_t i = 0; i < count; ++i) {
        if (addresses[i])
            Report(addresses[i]);
    }
    return true;
}

void StackWalker::Report(const void* address) {
    boost::stacktrace::frame frame(address);
    std::string function;
    std::string file;
    int line = 0;
    if (m_options & RetrieveSymbol)
        function = frame.name();
    if (m_options & RetrieveLine) {
        file = frame.source_file();
        line = file.empty() ? 0 : static_cast<int>(frame.source_line());
    }
    std::string module;
    Dl_info info{};
    if ((m_options & RetrieveModuleInfo) && ::dladdr(address, &info) && info.dli_fname)
        module = info.dli_fname;

    if (function.empty())
        function = "(function-name not available)";
    if (file.empty()) {
        file = "(filename not available)";
        if (module.empty())
            module = "(module-name not available)";
    }
    OnCallstackEntry(file.c_str(), module.c_str(), function.c_str(), line);
}
