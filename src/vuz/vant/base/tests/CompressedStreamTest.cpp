#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>
#include <zstd.h>

#include "vuz/vant/base/CompressedStream.h"
#include "vuz/vant/base/MemoryStream.h"

namespace {

using Vant::CompressedStreamMode;
using Vant::CompressedZStdStream;
using Vant::MemoryStream;

using Bytes = std::vector<std::uint8_t>;

// Text-like bytes that compress well, or random bytes that do not.
Bytes MakeData(std::size_t size, bool compressible, unsigned seed = 7) {
    Bytes data(size);
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = compressible ? static_cast<std::uint8_t>("the quick brown fox "[(i + random() % 3) % 20])
                               : static_cast<std::uint8_t>(random());
    return data;
}

// Counts the writes that reach it.
class CountingStream : public Vant::IOStream {
public:
    std::int64_t Read(void* buffer, std::int64_t size) override { return inner.Read(buffer, size); }
    std::int64_t Write(const void* data, std::int64_t size) override {
        ++writes;
        return inner.Write(data, size);
    }
    MemoryStream inner;
    int writes = 0;
};

Bytes Compress(const Bytes& data) {
    MemoryStream target;
    {
        CompressedZStdStream stream(&target, CompressedStreamMode::COMPRESS);
        EXPECT_EQ(stream.Write(data.data(), static_cast<std::int64_t>(data.size())),
                  static_cast<std::int64_t>(data.size()));
    }
    return Bytes(target.GetData(), target.GetData() + target.GetSize());
}

// Decompresses with reads of `request` bytes; `failed` tells whether the stream reported an error.
Bytes Decompress(const Bytes& frame, std::int64_t request, bool* failed = nullptr) {
    MemoryStream source;
    source.Write(frame.data(), static_cast<std::int64_t>(frame.size()));
    source.Seek(0, 0);
    CompressedZStdStream stream(&source, CompressedStreamMode::DECOMPRESS);
    Bytes out;
    Bytes buffer(static_cast<std::size_t>(request));
    for (;;) {
        const std::int64_t got = stream.Read(buffer.data(), request);
        EXPECT_GE(got, 0);
        EXPECT_LE(got, request);
        if (got <= 0)
            break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    }
    EXPECT_EQ(stream.Read(buffer.data(), request), 0);
    if (failed)
        *failed = stream.HasFailed();
    return out;
}

TEST(CompressedStream, EmptyStreamWritesOneValidEmptyFrame) {
    const Bytes frame = Compress({});
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(ZSTD_findFrameCompressedSize(frame.data(), frame.size()), frame.size());
    char sink[1];
    EXPECT_EQ(ZSTD_decompress(sink, sizeof(sink), frame.data(), frame.size()), 0u);
    bool failed = true;
    EXPECT_TRUE(Decompress(frame, 64, &failed).empty());
    EXPECT_FALSE(failed);
}

TEST(CompressedStream, RoundTripsWithAnyRequestSize) {
    // 300000 bytes span two full staging blocks and a remainder finished at destruction.
    const Bytes data = MakeData(300000, true);
    CountingStream target;
    {
        CompressedZStdStream stream(&target, CompressedStreamMode::COMPRESS);
        stream.Write(data.data(), static_cast<std::int64_t>(data.size()));
        EXPECT_GT(target.writes, 0) << "full blocks reach the underlying stream during the write";
    }
    const Bytes frame(target.inner.GetData(), target.inner.GetData() + target.inner.GetSize());
    EXPECT_LT(frame.size(), data.size() / 2);
    Bytes oneShot(data.size());
    EXPECT_EQ(ZSTD_decompress(oneShot.data(), oneShot.size(), frame.data(), frame.size()), data.size());
    EXPECT_EQ(oneShot, data);
    for (std::int64_t request : {1, 7, 4096, 131072, 1 << 20}) {
        bool failed = true;
        EXPECT_EQ(Decompress(frame, request, &failed), data) << request;
        EXPECT_FALSE(failed);
    }
}

TEST(CompressedStream, ManySmallWritesAndIncompressibleMegabytes) {
    const Bytes random = MakeData(5 * 1024 * 1024 + 123, false);
    MemoryStream target;
    {
        CompressedZStdStream stream(&target, CompressedStreamMode::COMPRESS);
        std::size_t at = 0;
        for (std::size_t piece = 1; at < random.size(); piece = piece * 3 % 100003 + 1) {
            const std::size_t take = std::min(piece, random.size() - at);
            ASSERT_EQ(stream.Write(random.data() + at, static_cast<std::int64_t>(take)),
                      static_cast<std::int64_t>(take));
            at += take;
        }
    }
    const Bytes frame(target.GetData(), target.GetData() + target.GetSize());
    EXPECT_EQ(Decompress(frame, 65536), random);
}

TEST(CompressedStream, ShortFrameEndsReadEarlyThenGivesZero) {
    const Bytes data = MakeData(400, true);
    const Bytes frame = Compress(data);
    MemoryStream source;
    source.Write(frame.data(), static_cast<std::int64_t>(frame.size()));
    source.Seek(0, 0);
    CompressedZStdStream stream(&source, CompressedStreamMode::DECOMPRESS);
    std::uint8_t buffer[1000];
    EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 400);
    EXPECT_EQ(std::memcmp(buffer, data.data(), 400), 0);
    EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 0);
    EXPECT_FALSE(stream.HasFailed());
}

TEST(CompressedStream, TruncatedAndCorruptInputFailCleanly) {
    const Bytes data = MakeData(200000, true);
    const Bytes frame = Compress(data);

    for (std::size_t keep : {std::size_t(0), std::size_t(3), frame.size() / 2, frame.size() - 1}) {
        const Bytes cut(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(keep));
        bool failed = false;
        const Bytes out = Decompress(cut, 4096, &failed);
        EXPECT_LT(out.size(), data.size()) << keep;
        EXPECT_EQ(failed, keep != 0) << keep; // no input at all is no frame, not a broken one
        EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin())) << "what came out is a prefix";
    }

    Bytes badMagic = frame;
    badMagic[0] ^= 0xFF;
    bool failed = false;
    EXPECT_TRUE(Decompress(badMagic, 4096, &failed).empty());
    EXPECT_TRUE(failed);

    const Bytes garbage = MakeData(10000, false, 99);
    EXPECT_TRUE(Decompress(garbage, 4096, &failed).empty());
    EXPECT_TRUE(failed);

    // Damage anywhere: never a crash nor more bytes than a frame can hold.
    for (std::size_t at = 0; at < frame.size(); at += frame.size() / 37 + 1) {
        Bytes damaged = frame;
        for (std::size_t i = at; i < std::min(at + 8, damaged.size()); ++i)
            damaged[i] = static_cast<std::uint8_t>(~damaged[i]);
        EXPECT_LE(Decompress(damaged, 8192).size(), 1u << 20);
    }
}

TEST(CompressedStream, WriteOnDecompressingStreamAcceptsNothing) {
    MemoryStream source;
    CompressedZStdStream stream(&source, CompressedStreamMode::DECOMPRESS);
    EXPECT_EQ(stream.Write("abc", 3), 0);
    EXPECT_EQ(source.GetSize(), 0);
}

TEST(CompressedStreamDeathTest, ReadOnCompressingStreamAborts) {
    EXPECT_DEATH(
        {
            MemoryStream target;
            CompressedZStdStream stream(&target, CompressedStreamMode::COMPRESS);
            char buffer[4];
            stream.Read(buffer, 4);
        },
        "m_mode == CompressedStreamMode::DECOMPRESS");
}

} // namespace
