#pragma once

#include <cstdint>

#include "vuz/vant/base/IOStream.h"

namespace Vant {

enum class CompressedStreamMode : std::int32_t { COMPRESS = 0, DECOMPRESS = 1 };

// Zstandard in one direction over another stream (not owned): COMPRESS turns what is written into one
// frame on the underlying stream, completed when this stream is destroyed; DECOMPRESS reads frames
// from the underlying stream. A library error, corrupt or truncated input is logged and leaves the
// stream failed: Read then returns what was produced before and 0 afterwards.
class CompressedZStdStream : public IOStream {
public:
    CompressedZStdStream(IOStream* stream, CompressedStreamMode mode);
    ~CompressedZStdStream() override;
    CompressedZStdStream(const CompressedZStdStream&) = delete;
    CompressedZStdStream& operator=(const CompressedZStdStream&) = delete;

    // DECOMPRESS only: aborts on a COMPRESS stream.
    std::int64_t Read(void* buffer, std::int64_t size) override;
    // COMPRESS only: a DECOMPRESS stream accepts nothing and returns 0; a failed stream returns 0.
    std::int64_t Write(const void* data, std::int64_t size) override;

    bool HasFailed() const;

private:
    struct State;
    State* m_state;
};

} // namespace Vant
