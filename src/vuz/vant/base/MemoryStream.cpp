#include "vuz/vant/base/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "vuz/vant/base/AlignedBlock.h"

namespace Vant {

MemoryStream::MemoryStream() { Reserve(kDefaultCapacity); }

MemoryStream::MemoryStream(std::int64_t capacity) {
    if (capacity > 0)
        Reserve(capacity);
}

MemoryStream::MemoryStream(const MemoryStream& other) {
    if (other.m_length > 0) {
        Reserve(other.m_length);
        std::memcpy(m_data, other.m_data, static_cast<std::size_t>(other.m_length));
    }
    m_position = other.m_position;
    m_length = other.m_length;
}

MemoryStream::MemoryStream(MemoryStream&& other) noexcept { Swap(other); }

MemoryStream::MemoryStream(SeekableStream& source) {
    std::int64_t size = source.GetSize();
    if (size > 0) {
        Reserve(size);
        source.Read(m_data, size);
        // The storage is zero-filled, so bytes the read did not deliver are zeros.
        m_length = size;
    }
}

MemoryStream& MemoryStream::operator=(const MemoryStream& other) {
    if (this != &other) {
        MemoryStream copy(other);
        Swap(copy);
    }
    return *this;
}

MemoryStream& MemoryStream::operator=(MemoryStream&& other) noexcept {
    if (this != &other) {
        MemoryStream taken(std::move(other));
        Swap(taken);
    }
    return *this;
}

MemoryStream::~MemoryStream() { FreeAlignedBlock(m_data); }

void MemoryStream::Swap(MemoryStream& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_position, other.m_position);
    std::swap(m_length, other.m_length);
    std::swap(m_capacity, other.m_capacity);
}

std::int64_t MemoryStream::Read(void* buffer, std::int64_t size) {
    std::int64_t count = std::min(m_length - m_position, size);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, m_data + m_position, static_cast<std::size_t>(count));
    m_position += count;
    return count;
}

std::int64_t MemoryStream::Write(const void* data, std::int64_t size) {
    if (size <= 0)
        return 0;
    std::int64_t needed = m_position + size;
    if (needed > m_capacity) {
        // Grow by 1.5 from the current capacity; an empty stream starts from the default
        // capacity, and a step that truncates to no growth (capacity 1) adds one byte, so the
        // loop always ends.
        std::int64_t capacity = m_capacity > 0 ? m_capacity : kDefaultCapacity;
        while (capacity < needed) {
            std::int64_t next = static_cast<std::int64_t>(static_cast<float>(capacity) * 1.5f);
            capacity = next > capacity ? next : capacity + 1;
        }
        Reserve(capacity);
    }
    m_length = std::max(m_length, needed);
    std::memcpy(m_data + m_position, data, static_cast<std::size_t>(size));
    m_position += size;
    return size;
}

std::int64_t MemoryStream::Seek(std::int64_t offset, int origin) {
    std::int64_t target = offset;
    if (origin == 1)
        target = m_position + offset;
    else if (origin == 2)
        target = m_length - offset;
    target = std::min(target, m_length);
    target = std::max<std::int64_t>(target, 0);
    m_position = target;
    return target;
}

void MemoryStream::Reserve(std::int64_t capacity) {
    if (capacity <= m_capacity)
        return;
    auto* data = static_cast<std::uint8_t*>(AllocateAlignedBlock(static_cast<std::size_t>(capacity)));
    if (m_length > 0)
        std::memcpy(data, m_data, static_cast<std::size_t>(m_length));
    FreeAlignedBlock(m_data);
    m_data = data;
    m_capacity = capacity;
}

void MemoryStream::Resize(std::int64_t length) {
    if (length < 0)
        length = 0;
    Reserve(length);
    m_length = length;
    m_position = std::min(m_position, m_length);
}

void MemoryStream::Reset() {
    m_position = 0;
    m_length = 0;
}

UtfStringView MemoryStream::ReadLine() {
    const char* begin = reinterpret_cast<const char*>(m_data) + m_position;
    std::int64_t end = m_position;
    while (end < m_length && m_data[end] != '\n' && m_data[end] != '\r')
        ++end;
    UtfStringView line(begin, static_cast<std::size_t>(end - m_position));
    if (end < m_length) {
        if (m_data[end] == '\r' && end + 1 < m_length && m_data[end + 1] == '\n')
            ++end;
        ++end;
    }
    m_position = end;
    return line;
}

} // namespace Vant
