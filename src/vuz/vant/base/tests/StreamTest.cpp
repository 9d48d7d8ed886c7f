#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "vuz/vant/base/BitStream.h"
#include "vuz/vant/base/FileSystem.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/NamedMemoryStream.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/StreamUtils.h"
#include "vuz/vant/base/StringStream.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"

namespace {

using Vant::MemoryStream;

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first = 0) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

std::string Text(MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

TEST(MemoryStream, GrowsByHalfFromTheDefaultCapacity) {
    MemoryStream stream;
    EXPECT_EQ(stream.GetCapacity(), 16);
    auto bytes = Bytes(37);
    EXPECT_EQ(stream.Write(bytes.data(), 20), 20);
    EXPECT_EQ(stream.GetCapacity(), 24);
    EXPECT_EQ(stream.Write(bytes.data() + 20, 17), 17);
    EXPECT_EQ(stream.GetCapacity(), 54); // 36 is still short of 37
    EXPECT_EQ(stream.GetSize(), 37);
    EXPECT_EQ(std::memcmp(stream.GetData(), bytes.data(), 37), 0);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(stream.GetData()) % 16, 0u);
}

TEST(MemoryStream, StreamsWithoutStorageGrowOnFirstWrite) {
    // Capacity 0 never reaches the need by multiplying, and capacity 1 truncates back to 1.
    MemoryStream empty(0);
    MemoryStream tiny(1);
    MemoryStream moved;
    MemoryStream taker(std::move(moved));
    for (MemoryStream* stream : {&empty, &tiny, &moved}) {
        ASSERT_EQ(stream->Write("abcdef", 6), 6);
        EXPECT_GE(stream->GetCapacity(), 6);
        EXPECT_EQ(Text(*stream), "abcdef");
    }
    EXPECT_EQ(taker.GetCapacity(), 16);
}

TEST(MemoryStream, WritesInsideKeepLengthAndWritesPastTheEndExtendIt) {
    MemoryStream stream;
    auto bytes = Bytes(10);
    stream.Write(bytes.data(), 10);
    stream.Seek(2, 0);
    stream.Write("xxxxx", 5);
    EXPECT_EQ(stream.GetSize(), 10);
    EXPECT_EQ(stream.Tell(), 7);
    stream.Seek(8, 0);
    stream.Write("yyyyy", 5);
    EXPECT_EQ(stream.GetSize(), 13);
}

TEST(MemoryStream, SeeksAndReadsAreClampedToTheData) {
    struct Case {
        std::int64_t start, offset;
        int origin;
        std::int64_t expected;
    };
    const Case cases[] = {
        {0, 3, 2, 7},                                 // from the end, counting back
        {0, 20, 0, 10},                               // past the end
        {2, -5, 1, 0},                                // before the start
        {4, 3, 1, 7},   {0, -3, 2, 10}, {0, 5, 9, 5}, // any other origin is from the start
    };
    auto bytes = Bytes(10);
    for (const Case& c : cases) {
        MemoryStream stream;
        stream.Write(bytes.data(), 10);
        stream.Seek(c.start, 0);
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.expected) << c.start << " " << c.offset << " " << c.origin;
        EXPECT_EQ(stream.Tell(), c.expected);
    }

    MemoryStream big;
    auto hundred = Bytes(100);
    big.Write(hundred.data(), 100);
    big.Seek(95, 0);
    std::uint8_t buffer[100];
    EXPECT_EQ(big.Read(buffer, 100), 5);
    EXPECT_EQ(buffer[0], 95);
    EXPECT_EQ(big.Read(buffer, 100), 0);
    EXPECT_EQ(big.Read(buffer, -4), 0);
}

TEST(MemoryStream, CopyMoveResetAndConstructionFromAStream) {
    MemoryStream source;
    source.Write("hello world", 11);
    source.Seek(3, 0);

    MemoryStream copy(source);
    EXPECT_EQ(copy.GetCapacity(), 11);
    EXPECT_EQ(copy.Tell(), 3);
    EXPECT_EQ(Text(copy), "hello world");

    MemoryStream moved(std::move(copy));
    EXPECT_EQ(Text(moved), "hello world");
    EXPECT_EQ(copy.GetCapacity(), 0);
    EXPECT_EQ(copy.GetData(), nullptr);
    EXPECT_EQ(copy.GetSize(), 0);

    source.Seek(0, 0);
    MemoryStream fromStream(static_cast<Vant::SeekableStream&>(source));
    EXPECT_EQ(fromStream.Tell(), 0);
    EXPECT_EQ(Text(fromStream), "hello world");

    std::int64_t capacity = moved.GetCapacity();
    moved.Reset();
    EXPECT_EQ(moved.GetCapacity(), capacity);
    char c;
    EXPECT_EQ(moved.Read(&c, 1), 0);

    MemoryStream sized;
    sized.Resize(40);
    EXPECT_EQ(sized.GetSize(), 40);
    EXPECT_EQ(sized.Tell(), 0);
    EXPECT_GE(sized.GetCapacity(), 40);
    EXPECT_EQ(sized.GetData()[39], 0);
}

TEST(MemoryStream, ReadLineSplitsAtEveryLineEnd) {
    MemoryStream stream;
    const char text[] = "one\r\ntwo\n\nthree\rfour";
    stream.Write(text, sizeof(text) - 1);
    stream.Seek(0, 0);
    std::vector<std::string> lines;
    while (stream.Tell() < stream.GetSize()) {
        Vant::UtfStringView line = stream.ReadLine();
        lines.emplace_back(line.data(), line.size());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three", "four"}));
    EXPECT_EQ(stream.ReadLine().size(), 0u);
}

TEST(MemoryStream, NamedStreamKeepsItsName) {
    Vant::NamedMemoryStream stream("scripts/sound/a.csv");
    stream.Write("x", 1);
    EXPECT_EQ(std::string(stream.GetName().c_str()), "scripts/sound/a.csv");
    EXPECT_EQ(stream.GetSize(), 1);
}

TEST(BitStream, PacksLeastSignificantBitFirst) {
    MemoryStream target;
    {
        Vant::BitStream bits(target);
        bits.WriteBit(true);
        bits.WriteBit(false);
        EXPECT_TRUE(bits.WriteBit(true));
        EXPECT_EQ(target.GetSize(), 0); // the partial byte waits for the destructor
    }
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(target.GetData()[0], 0x05);
}

TEST(BitStream, BytesAroundPendingBitsRoundTrip) {
    MemoryStream target;
    {
        Vant::BitStream bits(target);
        bits.Write("\xAB", 1); // byte-aligned: straight through
        bits.WriteBit(true);
        EXPECT_EQ(bits.Write("\x0F\xF0", 2), 2);
        for (int i = 0; i < 9; ++i)
            bits.WriteBit(i % 2 == 0);
    }
    // 8 + 1 + 16 + 9 = 34 bits: 5 bytes.
    ASSERT_EQ(target.GetSize(), 5);
    EXPECT_EQ(target.GetData()[0], 0xAB);
    EXPECT_EQ(target.GetData()[1], 0x1F); // pending 1, then 0x0F shifted up one

    target.Seek(0, 0);
    Vant::BitStream bits(target);
    std::uint8_t byte = 0;
    EXPECT_EQ(bits.Read(&byte, 1), 1);
    EXPECT_EQ(byte, 0xAB);
    EXPECT_EQ(bits.ReadBit(), std::optional<bool>(true));
    std::uint8_t two[2] = {};
    EXPECT_EQ(bits.Read(two, 2), 2);
    EXPECT_EQ(two[0], 0x0F);
    EXPECT_EQ(two[1], 0xF0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(*bits.ReadBit(), i % 2 == 0) << i;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(bits.ReadBit(), std::optional<bool>(false)); // past the end
    EXPECT_EQ(bits.Tell(), target.Tell());
    EXPECT_EQ(bits.GetSize(), 5);
}

TEST(BitStream, SeekIsNotImplemented) {
    MemoryStream target;
    Vant::BitStream bits(target);
    try {
        bits.Seek(0, 0);
        FAIL() << "Seek returned";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "The method or operation is not implemented.");
    }
}

class NativeFile : public ::testing::Test {
protected:
    std::string Path(const char* name) { return m_folder + "/" + name; }
    std::string m_folder = MakeTestFolder();
};

TEST_F(NativeFile, ModesAndReturnValues) {
    Vant::NativeFilePosix file;
    EXPECT_EQ(file.Open(Path("missing.bin").c_str(), 1), -1);
    EXPECT_EQ(file.Open(Path("missing.bin").c_str(), 3), -1);
    EXPECT_FALSE(file.IsOpen());

    ASSERT_EQ(file.Open(Path("a.bin").c_str(), 2), 1);
    EXPECT_EQ(file.Write("hello", 5), 5);
    EXPECT_EQ(file.Flush(), 1);
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(file.Close(), -1);

    ASSERT_EQ(file.Open(Path("a.bin").c_str(), 1), 1);
    EXPECT_EQ(file.Seek(0, 2), 0); // the given offset, not the position
    EXPECT_EQ(file.Tell(), 5);
    EXPECT_EQ(file.Seek(-2, 2), -2);
    EXPECT_EQ(file.Tell(), 3);
    EXPECT_EQ(file.GetSize(), 5);
    EXPECT_EQ(file.Tell(), 3); // GetSize keeps the position
    EXPECT_EQ(file.Seek(1, 1), 1);
    EXPECT_EQ(file.Tell(), 4);
    EXPECT_EQ(file.Seek(-10, 0), 4); // a failed seek answers the position
    EXPECT_EQ(file.Seek(1, 0), 1);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 4);
    EXPECT_STREQ(buffer, "ello");
    // A write to a read-only file fails and sets the error indicator.
    EXPECT_EQ(file.Write("x", 1), 0);
    EXPECT_EQ(file.Flush(), -1);

    ASSERT_EQ(file.Open(Path("a.bin").c_str(), 3), 1);
    EXPECT_EQ(file.Write("J", 1), 1);
    EXPECT_EQ(file.GetSize(), 5);
    file.Close();
    EXPECT_EQ(ReadWholeFile(Path("a.bin")), "Jello");

    for (int mode : {4, 6, 7, 0, -1}) {
        ASSERT_EQ(file.Open(Path("a.bin").c_str(), mode), 1) << mode;
        EXPECT_EQ(file.GetSize(), 0) << mode; // created or truncated
        EXPECT_EQ(file.Write("abc", 3), 3);
        file.Seek(0, 0);
        EXPECT_EQ(file.Read(buffer, 8), 3) << mode; // and readable
    }
}

TEST_F(NativeFile, ClosedObjectAnswersNothing) {
    Vant::NativeFilePosix file;
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 0);
    EXPECT_EQ(file.Write("abcd", 4), 0);
    EXPECT_EQ(file.Seek(0, 0), -1);
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_EQ(file.GetSize(), -1);
    EXPECT_EQ(file.Flush(), -1);
    EXPECT_EQ(file.Close(), -1);
}

TEST_F(NativeFile, SecondOpenClosesTheFirstAndMovesPassTheHandle) {
    Vant::NativeFilePosix file;
    ASSERT_EQ(file.Open(Path("first.bin").c_str(), 4), 1);
    file.Write("first", 5);
    ASSERT_EQ(file.Open(Path("second.bin").c_str(), 4), 1);
    // The first file was closed, so its buffered bytes reached it.
    EXPECT_EQ(ReadWholeFile(Path("first.bin")), "first");

    Vant::NativeFilePosix moved(std::move(file));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(moved.Write("2nd", 3), 3);
    moved.Close();
    EXPECT_EQ(ReadWholeFile(Path("second.bin")), "2nd");
}

TEST_F(NativeFile, DirectoriesAndPathParts) {
    std::string nested = Path("a/b/c");
    EXPECT_FALSE(Vant::PathUtils::IsDirectory(nested.c_str()));
    EXPECT_EQ(Vant::PathUtils::MakeDirectory(nested.c_str()), -1); // parents missing
    EXPECT_EQ(Vant::PathUtils::CreateDirectories(nested.c_str()), 0);
    EXPECT_TRUE(Vant::PathUtils::IsDirectory(nested.c_str()));
    EXPECT_TRUE(Vant::FileSystem::DirectoryExists(nested.c_str()));
    EXPECT_EQ(Vant::PathUtils::CreateDirectories((nested + "/").c_str()), 0); // existing is fine
    EXPECT_EQ(Vant::PathUtils::MakeDirectory(nested.c_str()), -1);
    EXPECT_EQ(Vant::PathUtils::MakeDirectory(Path("d").c_str()), 0);

    Vant::NativeFilePosix file;
    file.Open(Path("plain").c_str(), 4);
    file.Close();
    EXPECT_FALSE(Vant::PathUtils::IsDirectory(Path("plain").c_str()));
    EXPECT_FALSE(Vant::FileSystem::DirectoryExists(Path("plain").c_str()));
    EXPECT_EQ(Vant::PathUtils::CreateDirectories(Path("plain/sub").c_str()), -1);

    struct Case {
        const char *path, *extension, *stem;
    };
    const Case cases[] = {
        {"sounds/boom.wav", "wav", "boom"},
        {"a.b\\c.tar.gz", "gz", "c.tar"},
        {"dir.d/noext", "", "noext"},
        {"dot.", "", "dot"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        Vant::UtfStringView extension = Vant::PathUtils::GetExtension(c.path);
        Vant::UtfStringView stem = Vant::PathUtils::GetFileNameWithoutExtension(c.path);
        EXPECT_EQ(std::string(extension.data(), extension.size()), c.extension) << c.path;
        EXPECT_EQ(std::string(stem.data(), stem.size()), c.stem) << c.path;
    }
}

TEST(PathUtils, CombineAndSeparators) {
    struct Case {
        const char *base, *component, *expected;
    };
    const Case cases[] = {
        {"user", "vant_logs.txt", "user/vant_logs.txt"},
        {"user//", "/crash_info", "user/crash_info"},
        {"C:\\games\\", "\\logs", "C:\\games/logs"},
        {"/", "tmp", "/tmp"},
        {"", "/abs/path", "/abs/path"},
        {"base", "", "base/"},
    };
    for (const Case& c : cases) {
        std::string path = c.base;
        Vant::PathUtils::Combine(path, c.component);
        EXPECT_EQ(path, c.expected) << c.base << " + " << c.component;
    }
    std::string native = "a/b\\c";
    Vant::PathUtils::ToNativeSeparators(native);
    EXPECT_EQ(native, "a/b\\c");
    EXPECT_EQ(Vant::PathUtils::ToForwardSlashes(std::string("data\\maps\\x.map")), "data/maps/x.map");
}

// Accepts at most 100 bytes per write.
class ShortWriter : public Vant::IOStream {
public:
    std::int64_t Read(void*, std::int64_t) override { return 0; }
    std::int64_t Write(const void*, std::int64_t size) override { return size > 100 ? 100 : size; }
};

TEST(CopyStream, CopiesUpToTheLimitAndStopsOnAShortWrite) {
    auto bytes = Bytes(1000);
    MemoryStream source;
    source.Write(bytes.data(), 1000);
    source.Seek(0, 0);
    MemoryStream target;
    EXPECT_EQ(Vant::CopyStream(target, source, 600), 600);
    EXPECT_EQ(target.GetSize(), 600);
    EXPECT_EQ(std::memcmp(target.GetData(), bytes.data(), 600), 0);
    EXPECT_EQ(Vant::CopyStream(target, source, 10000), 400); // until a read returns 0
    EXPECT_EQ(target.GetSize(), 1000);

    source.Seek(0, 0);
    ShortWriter shortWriter;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Vant::CopyStream(shortWriter, source, 1000), 256);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(": vuz/vant/base/StreamUtils:24 - Error : CopyStream - read != wrote\n"), std::string::npos)
        << out;
}

TEST(StringStream, FormatsText) {
    Vant::StringStream stream;
    stream << "value " << 42 << ' ' << 1.5;
    EXPECT_EQ(std::string(stream.str().c_str()), "value 42 1.5");
}

} // namespace
