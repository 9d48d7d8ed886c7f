#include "vuz/vant/save/SaveError.h"

#include <cerrno>
#include <cstring>

namespace Vant {

SaveError::SaveError(std::int32_t code, UtfStringView message, std::int64_t nativeCode)
    : m_code(code), m_message(message), m_nativeCode(nativeCode) {}

SaveError SaveError::FromErrno(int error, UtfStringView what) {
    UtfString message(what);
    message += ": ";
    message += std::strerror(error);
    const bool full = error == ENOSPC || error == EDQUOT;
    return SaveError(full ? kNoSpace : kFileOperation, message, error);
}

} // namespace Vant
