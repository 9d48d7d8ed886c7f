#pragma once

#include <cstdint>

namespace Vant {

// Writes an uncompressed 32-bit Windows bitmap (bottom-up rows) of top-first BGRx pixels.
class BmpWriter {
public:
    static constexpr std::uint32_t kHeaderBytes = 54;

    static std::uint64_t PixelBytes(std::uint32_t width, std::uint32_t height) {
        return (std::uint64_t(width) * 32 + 31) / 32 * 4 * height;
    }
    // False when the file cannot be written or the image is larger than the format can say.
    static bool Write(const char* path, std::uint32_t width, std::uint32_t height, const std::uint8_t* pixels);
};

} // namespace Vant
