#include "vuz/vant/crypt/Crc32.h"

#include <zlib.h>

namespace Vant {

std::uint32_t Crc32(std::uint32_t initial, std::uint32_t size, const void* data) {
    if (data == nullptr)
        return 0;
    return static_cast<std::uint32_t>(crc32(initial, static_cast<const Bytef*>(data), size));
}

} // namespace Vant
