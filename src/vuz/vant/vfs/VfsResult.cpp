#include "vuz/vant/vfs/VfsResult.h"

namespace Vant {

const char* VfsResult::ToText() const {
    if (Succeeded())
        return "success";
    if (m_alternative == 1)
        return "operation failed";
    switch (static_cast<std::uint8_t>(m_code)) {
    case kNotFound:
        return "file not found";
    case kIoError:
        return "read error";
    case kCorruptArchive:
        return "corrupt archive";
    case kUnsupported:
        return "unsupported archive feature";
    case kChecksumMismatch:
        return "checksum mismatch";
    case kInvalidPath:
        return "invalid path";
    case kShutDown:
        return "file system shut down";
    case kTooLarge:
        return "file too large";
    default:
        return "unknown error";
    }
}

} // namespace Vant
