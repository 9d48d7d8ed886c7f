#include "vuz/vant/base/NamedMemoryStream.h"

namespace Vant {

NamedMemoryStream::NamedMemoryStream(UtfStringView name, std::int64_t capacity)
    : MemoryStream(capacity), m_name(name.data() ? name.data() : "", name.data() ? name.size() : 0) {}

NamedMemoryStream::~NamedMemoryStream() = default;

void NamedMemoryStream::SetName(UtfStringView name) {
    m_name.assign(name.data() ? name.data() : "", name.data() ? name.size() : 0);
}

} // namespace Vant
