#pragma once

#include <cstdint>
#include <optional>

#include "vuz/vant/base/SeekableStream.h"

namespace Vant {

// Packs single bits into bytes over another stream, least significant bit first. While no bit
// is pending, whole-byte reads and writes go straight to the underlying stream.
class BitStream : public SeekableStream {
public:
    explicit BitStream(SeekableStream& stream);
    // Writes a partial byte, its missing high bits 0.
    ~BitStream() override;
    BitStream(const BitStream&) = delete;
    BitStream& operator=(const BitStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t size) override;
    std::int64_t Write(const void* data, std::int64_t size) override;
    // Throws std::logic_error: a bit position has no byte offset.
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Tell() override;
    std::int64_t GetSize() override;

    // Bits past the end of the source read as 0.
    std::optional<bool> ReadBit();
    bool WriteBit(bool value);

private:
    IOStream* m_reader;
    std::uint32_t m_readBuffer = 0;
    std::uint64_t m_readCount = 0;

    IOStream* m_writer;
    std::uint32_t m_writeMask = 255;
    std::uint32_t m_writeBuffer = 0;
    std::uint64_t m_writeCount = 0;

    SeekableStream* m_position;
};

} // namespace Vant
