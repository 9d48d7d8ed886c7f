#include "vuz/vant/serialization/SerializationArchive.h"

namespace Vant {

SerializationArchive::~SerializationArchive() = default;

std::int64_t SerializationArchive::GetBinarySize(const char*, std::uint32_t count) { return count; }

} // namespace Vant
