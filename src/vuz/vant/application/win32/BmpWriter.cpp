#include "vuz/vant/application/win32/BmpWriter.h"

#include <cstdio>
#include <memory>

namespace Vant {

namespace {

void Put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool BmpWriter::Write(const char* path, std::uint32_t width, std::uint32_t height, const std::uint8_t* pixels) {
    const std::uint64_t pixelBytes = PixelBytes(width, height);
    if (pixelBytes + kHeaderBytes > 0xFFFFFFFFull || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
        (pixelBytes != 0 && pixels == nullptr))
        return false;

    std::uint8_t header[kHeaderBytes] = {};
    Put16(header + 0, 0x4D42); // "BM"
    Put32(header + 2, static_cast<std::uint32_t>(pixelBytes + kHeaderBytes));
    Put32(header + 10, kHeaderBytes);
    Put32(header + 14, 40);
    Put32(header + 18, width);
    Put32(header + 22, height); // positive: rows bottom-up
    Put16(header + 26, 1);
    Put16(header + 28, 32);

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
    if (!file)
        return false;
    bool ok = std::fwrite(header, 1, sizeof(header), file.get()) == sizeof(header);
    const std::size_t row = std::size_t(width) * 4;
    for (std::uint32_t y = height; ok && y-- > 0;)
        ok = std::fwrite(pixels + std::size_t(y) * row, 1, row, file.get()) == row;
    ok = std::fflush(file.get()) == 0 && ok;
    return ok;
}

} // namespace Vant
