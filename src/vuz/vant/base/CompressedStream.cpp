#include "vuz/vant/base/CompressedStream.h"

#include <cstring>
#include <new>
#include <zstd.h>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/StreamUtils.h"

namespace Vant {

namespace {

constexpr const char* kCompressLocation = "vuz/vant/base/CompressedStream:280";
constexpr const char* kReadLocation = "vuz/vant/base/CompressedStream:296";
constexpr const char* kDecompressLocation = "vuz/vant/base/CompressedStream:330";

void LogFailure(const char* text, const char* location) {
    if (IsLoggingEnabled())
        Log(text, location);
}

} // namespace

// The staging buffer is the state itself: uncompressed input gathered for compression, or
// compressed input read ahead for decompression.
struct CompressedZStdStream::State : MemoryStream {
    MemoryStream output;
    IOStream* stream = nullptr;
    CompressedStreamMode mode = CompressedStreamMode::COMPRESS;
    ZSTD_CStream* compressor = nullptr;
    ZSTD_DStream* decompressor = nullptr;
    std::int64_t inputSize = 0;
    std::int64_t outputSize = 0;
    bool failed = false;
    // The decoder is inside a frame: input that ends now is truncated.
    bool insideFrame = false;
    bool endOfInput = false;

    // Runs the compressor over the staged bytes until it has taken them all (continue) or closed
    // the frame (end), writing its output to the underlying stream.
    void Compress(ZSTD_EndDirective directive) {
        ZSTD_inBuffer input{GetData(), static_cast<std::size_t>(GetSize()), 0};
        for (;;) {
            ZSTD_outBuffer out{output.GetData(), static_cast<std::size_t>(outputSize), 0};
            const std::size_t result = ZSTD_compressStream2(compressor, &out, &input, directive);
            if (ZSTD_isError(result)) {
                LogFailure(ZSTD_getErrorName(result), kCompressLocation);
                failed = true;
                break;
            }
            if (out.pos != 0 &&
                stream->Write(out.dst, static_cast<std::int64_t>(out.pos)) != static_cast<std::int64_t>(out.pos)) {
                LogFailure("write to the underlying stream failed", kCompressLocation);
                failed = true;
                break;
            }
            const bool done = directive == ZSTD_e_end ? result == 0 : input.pos == input.size;
            if (done)
                break;
        }
        Reset();
    }
};

CompressedZStdStream::CompressedZStdStream(IOStream* stream, CompressedStreamMode mode) {
    void* memory = GetAllocatorCore()->Allocate(sizeof(State));
    m_state = new (memory) State();
    State& state = *m_state;
    state.stream = stream;
    state.mode = mode;
    if (mode == CompressedStreamMode::COMPRESS) {
        state.compressor = ZSTD_createCStream();
        state.inputSize = static_cast<std::int64_t>(ZSTD_CStreamInSize());
        state.outputSize = static_cast<std::int64_t>(ZSTD_CStreamOutSize());
    } else {
        state.decompressor = ZSTD_createDStream();
        state.inputSize = static_cast<std::int64_t>(ZSTD_DStreamInSize());
        state.outputSize = static_cast<std::int64_t>(ZSTD_DStreamOutSize());
    }
    state.Reserve(state.inputSize);
    state.output.Reserve(state.outputSize);
    if (!state.compressor && !state.decompressor) {
        LogFailure("cannot create the Zstandard stream",
                   mode == CompressedStreamMode::COMPRESS ? kCompressLocation : kDecompressLocation);
        state.failed = true;
    }
    if (!stream)
        state.failed = true;
}

CompressedZStdStream::~CompressedZStdStream() {
    State& state = *m_state;
    if (state.mode == CompressedStreamMode::COMPRESS && !state.failed)
        state.Compress(ZSTD_e_end);
    ZSTD_freeCStream(state.compressor);
    ZSTD_freeDStream(state.decompressor);
    AllocatorCore* core = GetAllocatorCore();
    m_state->~State();
    core->Free(m_state);
}

bool CompressedZStdStream::HasFailed() const { return m_state->failed; }

std::int64_t CompressedZStdStream::Write(const void* data, std::int64_t size) {
    State& state = *m_state;
    if (state.mode != CompressedStreamMode::COMPRESS || state.failed || size <= 0 || !data)
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::int64_t left = size;
    while (left > 0) {
        const std::int64_t room = state.GetCapacity() - state.GetSize();
        const std::int64_t take = left < room ? left : room;
        state.Write(bytes, take);
        bytes += take;
        left -= take;
        if (state.GetSize() == state.GetCapacity()) {
            state.Compress(ZSTD_e_continue);
            if (state.failed)
                return 0;
        }
    }
    return size;
}

std::int64_t CompressedZStdStream::Read(void* buffer, std::int64_t size) {
    State& state = *m_state;
    if (state.mode != CompressedStreamMode::DECOMPRESS)
        Abort("m_mode == CompressedStreamMode::DECOMPRESS", kReadLocation, true);
    if (state.failed || size <= 0 || !buffer)
        return 0;

    auto* out = static_cast<std::uint8_t*>(buffer);
    std::int64_t total = 0;
    while (total < size) {
        if (state.Tell() == state.GetSize() && !state.endOfInput) {
            state.Reset();
            if (CopyStream(state, *state.stream, state.inputSize) == 0)
                state.endOfInput = true;
            state.Seek(0, 0);
        }
        // With the input used up the decoder may still hold output: it is drained with empty input.
        ZSTD_inBuffer input{state.GetData(), static_cast<std::size_t>(state.GetSize()),
                            static_cast<std::size_t>(state.Tell())};
        ZSTD_outBuffer output{out + total, static_cast<std::size_t>(size - total), 0};
        const std::size_t before = input.pos;
        const std::size_t result = ZSTD_decompressStream(state.decompressor, &output, &input);
        if (ZSTD_isError(result)) {
            LogFailure(ZSTD_getErrorName(result), kDecompressLocation);
            state.failed = true;
            break;
        }
        state.Seek(static_cast<std::int64_t>(input.pos), 0);
        total += static_cast<std::int64_t>(output.pos);
        if (input.pos != before || output.pos != 0)
            state.insideFrame = result != 0;
        if (input.pos == input.size)
            state.Reset();
        if (state.endOfInput && output.pos == 0) {
            if (state.insideFrame) {
                LogFailure("truncated input: the stream ends inside a frame", kDecompressLocation);
                state.failed = true;
            }
            break;
        }
    }
    return total;
}

} // namespace Vant
