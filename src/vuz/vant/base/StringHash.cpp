#include "vuz/vant/base/StringHash.h"

#include <cstddef>
#include <cstring>

#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/HashToStringMapWrapper.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

void StringHash::AbortOnInvalidView() {
    // A view with an impossible length, or a length over no text, is a broken caller.
    Abort("text.IsValid()", "vuz/vant/base/StringHash");
}

std::uint32_t StringHash::Register(UtfStringView text) {
    std::uint32_t hash = CalcHash(text);
    HashToStringMapWrapper::GetInstance()->Register(hash, text);
    return hash;
}

StringHash::StringHash(UtfStringView text) : m_hash(Register(text)) {}

StringHash::StringHash(const UtfString& text) : m_hash(Register(UtfStringView(text))) {}

StringHash StringHash::FromCString(const char* text) { return StringHash(UtfStringView(text)); }

void StringHash::CalcHashCString(const char* text, std::uint32_t& hash) { hash = CalcHash(UtfStringView(text)); }

void StringHash::CalcHashUtfString(const UtfString& text, std::uint32_t& hash) { hash = CalcHash(UtfStringView(text)); }

const char* StringHash::GetString() const { return HashToStringMapWrapper::GetInstance()->Find(m_hash); }

} // namespace Vant
