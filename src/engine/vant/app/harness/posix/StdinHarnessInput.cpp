#include "engine/vant/app/harness/posix/StdinHarnessInput.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace Vant {
namespace {

constexpr int kStdinReadsPerCall = 16;
constexpr std::size_t kStdinChunk = 65536;

} // namespace

bool StdinHarnessInput::Read(UtfString& arrived) {
    char buffer[kStdinChunk];
    for (int i = 0; i < kStdinReadsPerCall && !m_ended; ++i) {
        pollfd descriptor{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&descriptor, 1, 0);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            m_ended = true;
            break;
        }
        if (ready == 0)
            break;
        if ((descriptor.revents & POLLNVAL) != 0) {
            m_ended = true;
            break;
        }
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof(buffer));
        if (count > 0)
            arrived.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 || (errno != EINTR && errno != EAGAIN))
            m_ended = true;
    }
    return !m_ended;
}

} // namespace Vant
