#pragma once

#include <cstdint>

#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// Growable in-memory stream over an engine aligned block (16-byte aligned, zero-filled). Writes
// grow the storage by a factor of 1.5; reads and seeks are clamped to the length.
// Invariant: 0 <= position <= length <= capacity.
class MemoryStream : public SeekableStream {
public:
    static constexpr std::int64_t kDefaultCapacity = 16;

    MemoryStream();
    // No storage for a capacity of 0 or less.
    explicit MemoryStream(std::int64_t capacity);
    MemoryStream(const MemoryStream& other);
    MemoryStream(MemoryStream&& other) noexcept;
    // The source's bytes from its current position; the length is the source's size.
    explicit MemoryStream(SeekableStream& source);
    MemoryStream& operator=(const MemoryStream& other);
    MemoryStream& operator=(MemoryStream&& other) noexcept;
    ~MemoryStream() override;

    std::int64_t Read(void* buffer, std::int64_t size) override;
    std::int64_t Write(const void* data, std::int64_t size) override;
    // Origin 0 from the start, 1 from the current position, 2 back from the end.
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Tell() override { return m_position; }
    std::int64_t GetSize() override { return m_length; }

    // Grows the storage to at least the capacity.
    void Reserve(std::int64_t capacity);
    // Reserves the length and sets it; the position stays.
    void Resize(std::int64_t length);
    // Empties the stream and keeps the storage.
    void Reset();

    // The whole content; valid until the stream grows or dies.
    std::uint8_t* GetData() { return m_data; }
    const std::uint8_t* GetData() const { return m_data; }
    std::int64_t GetCapacity() const { return m_capacity; }

    // The text from the position up to the next "\n", "\r" or "\r\n" (not included), as a view
    // into the data; the position moves past the line end.
    UtfStringView ReadLine();

private:
    void Swap(MemoryStream& other) noexcept;

    std::uint8_t* m_data = nullptr;
    std::int64_t m_position = 0;
    std::int64_t m_length = 0;
    std::int64_t m_capacity = 0;
};

} // namespace Vant
