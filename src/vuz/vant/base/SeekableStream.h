#pragma once

#include <cstdint>

#include "vuz/vant/base/IOStream.h"

namespace Vant {

// A byte stream with a position.
class SeekableStream : public IOStream {
public:
    // Origin 0 from the start, 1 from the current position, 2 from the end.
    virtual std::int64_t Seek(std::int64_t offset, int origin) = 0;
    virtual std::int64_t Tell() = 0;
    virtual std::int64_t GetSize() = 0;
};

} // namespace Vant
