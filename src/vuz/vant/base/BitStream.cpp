#include "vuz/vant/base/BitStream.h"

#include <stdexcept>

namespace Vant {

BitStream::BitStream(SeekableStream& stream) : m_reader(&stream), m_writer(&stream), m_position(&stream) {}

BitStream::~BitStream() {
    if (m_writeCount % 8 != 0) {
        std::uint8_t byte = static_cast<std::uint8_t>(m_writeBuffer & m_writeMask);
        m_writer->Write(&byte, 1);
    }
}

bool BitStream::WriteBit(bool value) {
    m_writeBuffer |= static_cast<std::uint32_t>(value ? 1 : 0) << m_writeCount;
    ++m_writeCount;
    if (m_writeCount > 7) {
        std::uint8_t byte = static_cast<std::uint8_t>(m_writeBuffer & m_writeMask);
        m_writer->Write(&byte, 1);
        m_writeBuffer >>= 8;
        m_writeCount -= 8;
    }
    return true;
}

std::optional<bool> BitStream::ReadBit() {
    if (m_readCount == 0) {
        std::uint8_t byte = 0;
        if (m_reader->Read(&byte, 1) != 1)
            byte = 0;
        m_readBuffer |= static_cast<std::uint32_t>(byte) << m_readCount;
        m_readCount += 8;
    }
    bool bit = (m_readBuffer & 1u) != 0;
    m_readBuffer >>= 1;
    --m_readCount;
    return bit;
}

std::int64_t BitStream::Write(const void* data, std::int64_t size) {
    if (m_writeCount == 0)
        return m_writer->Write(data, size);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::int64_t i = 0; i < size; ++i) {
        m_writeBuffer |= static_cast<std::uint32_t>(bytes[i]) << m_writeCount;
        std::uint8_t byte = static_cast<std::uint8_t>(m_writeBuffer & m_writeMask);
        m_writer->Write(&byte, 1);
        m_writeBuffer >>= 8;
    }
    return size;
}

std::int64_t BitStream::Read(void* buffer, std::int64_t size) {
    if (m_readCount == 0)
        return m_reader->Read(buffer, size);
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    for (std::int64_t i = 0; i < size; ++i) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (*ReadBit())
                byte |= static_cast<std::uint8_t>(1u << bit);
        }
        bytes[i] = byte;
    }
    return size;
}

std::int64_t BitStream::Seek(std::int64_t, int) {
    throw std::logic_error("The method or operation is not implemented.");
}

std::int64_t BitStream::Tell() { return m_position->Tell(); }

std::int64_t BitStream::GetSize() { return m_position->GetSize(); }

} // namespace Vant
