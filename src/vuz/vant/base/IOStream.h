#pragma once

#include <cstdint>

namespace Vant {

// A byte stream. Counts are signed 64-bit.
class IOStream {
public:
    virtual ~IOStream() = default;
    // Copies up to size bytes into buffer; returns the number copied.
    virtual std::int64_t Read(void* buffer, std::int64_t size) = 0;
    // Writes size bytes; returns the number written.
    virtual std::int64_t Write(const void* data, std::int64_t size) = 0;
};

} // namespace Vant
