#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// A failed save operation: what went wrong, a text for the log and the platform's own code.
class SaveError {
public:
    enum Code : std::int32_t {
        kNone = 0,
        kNoSpace = 1,
        kCorrupted = 2,
        kInvalidUser = 3,
        kNoContainer = 4,
        // Any other failure of a file operation; the native code carries errno when there is one.
        kFileOperation = 5,
    };
    static constexpr std::int64_t kNoNativeCode = -1;

    SaveError() = default;
    SaveError(std::int32_t code, UtfStringView message, std::int64_t nativeCode = kNoNativeCode);

    // The error of a failed file operation: a full disk or quota is "no space", anything else a file
    // operation error with the errno value as native code. `what` names the operation and the path.
    static SaveError FromErrno(int error, UtfStringView what);

    std::int32_t m_code = kNone;
    UtfString m_message;
    std::int64_t m_nativeCode = kNoNativeCode;
};

} // namespace Vant
