#pragma once

#include <cstdint>

namespace Vant {

// CRC-32 (zlib/zip polynomial) continued from `initial` over the bytes; null data gives 0.
std::uint32_t Crc32(std::uint32_t initial, std::uint32_t size, const void* data);

} // namespace Vant
