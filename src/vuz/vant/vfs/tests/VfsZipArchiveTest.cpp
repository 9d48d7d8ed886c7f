#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/VfsCrcMonitor.h"
#include "vuz/vant/vfs/VfsZipArchive.h"
#include "vuz/vant/vfs/tests/VfsTestSupport.h"
#include "vuz/vant/vfs/tests/ZipWriter.h"

using namespace VfsTest;
using Vant::MemoryStream;
using Vant::VfsReadResult;
using Vant::VfsResult;

namespace {

std::string Compressible(std::size_t size) {
    std::string text;
    while (text.size() < size)
        text += "line " + std::to_string(text.size()) + " of a text that deflates well\n";
    text.resize(size);
    return text;
}

std::string ReadAll(Vant::VfsZipArchive& zip, const char* path, VfsResult& result) {
    MemoryStream stream;
    result = zip.ReadFile(path, stream);
    return ToString(stream);
}

} // namespace

TEST(VfsZipArchive, StoredAndDeflatedEntriesReadBackWholeAndAtOffsets) {
    const std::string big = Compressible(300000);
    const std::string random = Pattern(70000, 3);
    ZipWriter writer;
    writer.Add("a/stored.bin", random, 0);
    writer.Add("a/deflated.txt", big, 8);
    writer.Add("empty", "", 8);
    writer.Add("a/", "", 0); // a folder entry lists nothing
    writer.Add("b\\windows.txt", "backslash", 0);
    writer.Finish(false, "comment");
    auto zip = ZipInMemory(writer.Bytes());
    ASSERT_TRUE(zip->Open().Succeeded());
    EXPECT_EQ(zip->GetIndex().GetCount(), 4u);

    VfsResult result;
    EXPECT_EQ(ReadAll(*zip, "a/stored.bin", result), random);
    EXPECT_EQ(ReadAll(*zip, "a/deflated.txt", result), big);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(ReadAll(*zip, "empty", result), "");
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(ReadAll(*zip, "b/windows.txt", result), "backslash");
    ReadAll(*zip, "missing", result);
    EXPECT_EQ(result.GetCode(), VfsResult::kNotFound);

    // Offsets: forward in order (the read slot continues), backwards (it starts over), the end.
    struct Case {
        const char* path;
        const std::string* data;
        std::uint64_t offset;
        std::uint32_t count;
    };
    const Case cases[] = {
        {"a/deflated.txt", &big, 0, 1000},     {"a/deflated.txt", &big, 1000, 5000},
        {"a/deflated.txt", &big, 200000, 100}, {"a/deflated.txt", &big, 10, 70000},
        {"a/deflated.txt", &big, 299990, 100}, {"a/deflated.txt", &big, 300000, 10},
        {"a/deflated.txt", &big, 999999, 10},  {"a/stored.bin", &random, 69000, 5000},
        {"a/stored.bin", &random, 12, 1},      {"a/stored.bin", &random, 70000, 1},
    };
    for (const Case& c : cases) {
        std::string buffer(c.count, '\0');
        VfsReadResult read;
        zip->ReadAt(read, c.path, buffer.data(), c.count, c.offset);
        ASSERT_TRUE(read.Succeeded()) << c.path << " @" << c.offset;
        const std::string expected = c.offset < c.data->size() ? c.data->substr(c.offset, c.count) : std::string();
        ASSERT_EQ(read.GetBytesRead(), expected.size()) << c.path << " @" << c.offset;
        EXPECT_EQ(buffer.substr(0, read.GetBytesRead()), expected) << c.path << " @" << c.offset;
    }
}

TEST(VfsZipArchive, Zip64DirectoryWithMoreThan65535Entries) {
    constexpr int kCount = 70000;
    ZipWriter writer;
    for (int i = 0; i < kCount; ++i)
        writer.Add("f/" + std::to_string(i), std::to_string(i * 7), i % 1000 == 0 ? 8 : 0);
    writer.Finish();
    auto zip = ZipInMemory(writer.Bytes());
    ASSERT_TRUE(zip->Open().Succeeded());
    ASSERT_EQ(zip->GetIndex().GetCount(), static_cast<std::size_t>(kCount));
    MemoryStream stream;
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(zip->ReadFile(("f/" + std::to_string(i)).c_str(), stream).Succeeded()) << i;
        ASSERT_EQ(ToString(stream), std::to_string(i * 7)) << i;
    }
}

TEST(VfsZipArchive, EntryBeyondFourGiBInASparseFile) {
    const std::string folder = MakeFolder();
    const std::string path = folder + "/far.zip";
    const std::string near = Pattern(1000, 1), far = Compressible(50000);
    ZipWriter writer;
    writer.Add("near.bin", near, 0);
    writer.Skip(0x100000000ull + 123);
    writer.Add("far.txt", far, 8);
    writer.Finish();
    ASSERT_TRUE(writer.Save(path));
    ASSERT_GT(writer.Entries()[1].m_offset, 0xFFFFFFFFull);

    Vant::VfsZipArchive zip(path.c_str(), "");
    ASSERT_TRUE(zip.Open().Succeeded());
    VfsResult result;
    EXPECT_EQ(ReadAll(zip, "far.txt", result), far);
    EXPECT_EQ(ReadAll(zip, "near.bin", result), near);
    std::string part(100, '\0');
    VfsReadResult read;
    zip.ReadAt(read, "far.txt", part.data(), 100, 40000);
    EXPECT_EQ(part, far.substr(40000, 100));
    std::remove(path.c_str());
}

// Damage to each record of an archive (end records, Zip64 records, directory entries, local
// headers, entry data): the archive either refuses to open with the message, or opens and the
// entry's read fails with the code, and the message is logged.
TEST(VfsZipArchive, DamagedArchivesGiveClearErrors) {
    const std::string text = Compressible(5000);
    auto build = [&](auto damage, bool zip64 = false, const std::string& comment = std::string()) {
        ZipWriter w;
        w.Add("good.txt", "fine", 0);
        w.Add("data.txt", text, 8);
        damage(w, 0); // before Finish: entries
        w.Finish(zip64, comment);
        damage(w, 1); // after Finish: bytes
        return w.Bytes();
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;
        int readCode; // of "data.txt" when the archive opens; -1: the entry is skipped
        const char* message;
    };
    auto cd = [](ZipWriter& w, std::size_t entry, std::size_t field) {
        return w.Entries()[entry].m_centralPos + field;
    };
    std::string full = build([](ZipWriter&, int) {});
    const Case cases[] = {
        {"truncated end", full.substr(0, full.size() - 10), false, 0, "no end of central directory record"},
        {"too small", full.substr(0, 10), false, 0, "too small"},
        {"fake end record in the comment",
         build([](ZipWriter&, int) {}, false, std::string("PK\x05\x06", 4) + "xxxxxxxxxxxxxxxxxx"), true, 0, nullptr},
        {"directory offset beyond the file", build([](ZipWriter& w, int s) {
             if (s)
                 ZipWriter::Set32(w.Bytes(), w.EndPos() + 16, 0x7FFFFFF0);
         }),
         false, 0, "central directory lies outside the archive"},
        {"entry count larger than the directory", build([](ZipWriter& w, int s) {
             if (s) {
                 ZipWriter::Set16(w.Bytes(), w.EndPos() + 8, 3);
                 ZipWriter::Set16(w.Bytes(), w.EndPos() + 10, 3);
             }
         }),
         false, 0, "entry count does not fit the central directory"},
        {"bad directory signature", build([&](ZipWriter& w, int s) {
             if (s)
                 w.Bytes()[cd(w, 1, 0)] = 'X';
         }),
         false, 0, "bad central directory entry"},
        {"Zip64 locator outside",
         build(
             [](ZipWriter& w, int s) {
                 if (s)
                     ZipWriter::Set64(w.Bytes(), w.LocatorPos() + 8, 1ull << 40);
             },
             true),
         false, 0, "Zip64 locator points outside the archive"},
        {"Zip64 extra field too short",
         build(
             [&](ZipWriter& w, int s) {
                 if (s)
                     ZipWriter::Set16(w.Bytes(), cd(w, 1, 46 + 8 + 2), 8);
             },
             true),
         false, 0, "Zip64 extra field too short"},
        {"local header signature", build([](ZipWriter& w, int s) {
             if (s)
                 w.Bytes()[w.Entries()[1].m_offset] = 'X';
         }),
         true, VfsResult::kCorruptArchive, "local header signature mismatch"},
        {"compressed size beyond the file", build([&](ZipWriter& w, int s) {
             if (s)
                 ZipWriter::Set32(w.Bytes(), cd(w, 1, 20), 0x10000000);
         }),
         true, -1, "entry offset or sizes lie outside the archive"},
        {"claimed size beyond any deflate ratio", build([&](ZipWriter& w, int s) {
             if (s)
                 ZipWriter::Set32(w.Bytes(), cd(w, 1, 24), 0xFFFFFFF0);
         }),
         true, -1, "entry offset or sizes lie outside the archive"},
        {"method 12", build([&](ZipWriter& w, int s) {
             if (s)
                 ZipWriter::Set16(w.Bytes(), cd(w, 1, 10), 12);
         }),
         true, VfsResult::kUnsupported, "unsupported compression method"},
        {"encrypted", build([&](ZipWriter& w, int s) {
             if (s)
                 ZipWriter::Set16(w.Bytes(), cd(w, 1, 8), 1);
         }),
         true, VfsResult::kUnsupported, "encrypted entries are not supported"},
        {"corrupt deflate stream", build([](ZipWriter& w, int s) {
             if (s)
                 w.Bytes()[w.Entries()[1].m_offset + 30 + 8] = '\x07';
         }),
         true, VfsResult::kCorruptArchive, "data.txt"},
        {"wrong CRC", build([&](ZipWriter& w, int s) {
             if (s)
                 ZipWriter::Set32(w.Bytes(), cd(w, 1, 16), 0x12345678);
         }),
         true, VfsResult::kChecksumMismatch, "CRC-32 of the data differs from the directory"},
        {"inflated size larger than declared", build([&](ZipWriter& w, int s) {
             if (s)
                 ZipWriter::Set32(w.Bytes(), cd(w, 1, 24), 4000);
         }),
         true, VfsResult::kCorruptArchive, "inflated data exceed the declared size"},
        {"inflated size smaller than declared", build([&](ZipWriter& w, int s) {
             if (s)
                 ZipWriter::Set32(w.Bytes(), cd(w, 1, 24), 6000);
         }),
         true, VfsResult::kCorruptArchive, "inflated size differs from the directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStdout();
        auto zip = ZipInMemory(c.bytes);
        const VfsResult opened = zip->Open();
        VfsResult read;
        std::string data;
        if (opened.Succeeded())
            data = ReadAll(*zip, "data.txt", read);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(opened.Succeeded(), c.opens) << log;
        if (c.message)
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
        if (!c.opens) {
            EXPECT_EQ(zip->GetIndex().GetCount(), 0u);
            continue;
        }
        if (c.readCode < 0) {
            EXPECT_FALSE(zip->Contains("data.txt"));
        } else {
            EXPECT_EQ(read.GetCode(), static_cast<std::uint32_t>(c.readCode));
            if (c.readCode != 0) {
                EXPECT_EQ(data, "") << "a failed read leaves the stream empty";
            }
        }
        EXPECT_EQ(ReadAll(*zip, "good.txt", read), "fine");
    }
}

TEST(VfsZipArchive, NamesThatLeaveTheArchiveAreSkipped) {
    ZipWriter writer;
    const char* bad[] = {"../up.txt",         "/etc/abs.txt", "a/../../b.txt", "C:/drive.txt",
                         "a\\..\\..\\b2.txt", "a//b.txt",     "./dot.txt"};
    for (const char* name : bad)
        writer.Add(name, "x");
    writer.Add(std::string("nul\0x", 5), "x");
    writer.Add("ok/fine.txt", "first");
    writer.Add("ok/fine.txt", "second");
    writer.Finish();
    ::testing::internal::CaptureStdout();
    auto zip = ZipInMemory(writer.Bytes());
    ASSERT_TRUE(zip->Open().Succeeded());
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(zip->GetIndex().GetCount(), 1u);
    EXPECT_EQ(zip->GetRejectedCount(), 9u);
    EXPECT_NE(log.find("entry name leaves the archive or is malformed, skipped: ../up.txt"), std::string::npos) << log;
    EXPECT_NE(log.find("duplicate entry, first one kept: ok/fine.txt"), std::string::npos);
    VfsResult result;
    EXPECT_EQ(ReadAll(*zip, "ok/fine.txt", result), "first");
}

// Every prefix of a small archive lacks its end records, and an archive whose middle is cut out
// but whose end is kept has its directory where the end records no longer point: each is refused
// with the reason logged, lists nothing and reads nothing, not even the start of an entry (the
// sanitizers watch the reads).
TEST(VfsZipArchive, EveryTruncationFailsCleanly) {
    ZipWriter writer;
    writer.Add("s.txt", "stored data", 0);
    writer.Add("d.txt", Compressible(2000), 8);
    writer.Finish(true);
    const std::string full = writer.Bytes();
    std::vector<std::pair<std::string, std::string>> damaged; // what was done, the bytes
    for (std::size_t size = 0; size < full.size(); ++size)
        damaged.emplace_back("first " + std::to_string(size) + " bytes", full.substr(0, size));
    for (std::size_t cut = 1; cut < full.size() - 200; cut += 7)
        damaged.emplace_back("first " + std::to_string(cut) + " bytes and the last 150",
                             full.substr(0, cut) + full.substr(full.size() - 150));
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        ::testing::internal::CaptureStdout();
        auto zip = ZipInMemory(bytes);
        const VfsResult opened = zip->Open();
        VfsResult read[2];
        std::string data[2];
        data[0] = ReadAll(*zip, "s.txt", read[0]);
        data[1] = ReadAll(*zip, "d.txt", read[1]);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(opened.Succeeded());
        EXPECT_NE(log.find("Error: zip archive test.zip: "), std::string::npos) << log;
        EXPECT_EQ(zip->GetIndex().GetCount(), 0u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(read[i].Succeeded());
            EXPECT_EQ(data[i], "");
        }
    }
}

TEST(VfsZipArchive, ChecksumListIsComparedWithTheDirectory) {
    const std::string folder = MakeFolder();
    const std::string crcPath = folder + "/pack.crc";
    ZipWriter writer;
    writer.Add("a.txt", "alpha");
    writer.Add("b.txt", "beta");
    writer.Finish();
    using Files = std::vector<std::pair<std::string, std::string>>;
    const Files exact = {{"a.txt", "alpha"}, {"b.txt", "beta"}};
    std::string badTrailer = CrcList(exact);
    badTrailer[badTrailer.size() - 2] = badTrailer[badTrailer.size() - 2] == '0' ? '1' : '0';
    std::string upper = CrcList({{"a.txt", "alpha"}, {"b.txt", "beta"}});
    struct Case {
        const char* name;
        const char* text; // null: no file
        std::string content;
        const char* message; // null: silence
    };
    const Case cases[] = {
        {"matching", "", CrcList(exact), nullptr},
        {"matching with CRLF", "", CrcList(exact, "\r\n"), nullptr},
        {"missing list", nullptr, "", "Warning: missing #crc file: "},
        {"empty list", "", "", "Warning #crc: corrupted checksum file: "},
        {"garbage", "", "not a list at all\n", "Warning #crc: corrupted checksum file: "},
        {"trailer CRC differs", "", badTrailer, "Warning #crc: corrupted checksum file: "},
        {"duplicate line", "", CrcList({{"a.txt", "alpha"}, {"a.txt", "alpha"}, {"b.txt", "beta"}}),
         "Warning #crc: corrupted checksum file: "},
        {"entry not listed", "", CrcList({{"a.txt", "alpha"}}), "Warning #crc: new file: b.txt in archive: "},
        {"listed file absent", "", CrcList({{"a.txt", "alpha"}, {"b.txt", "beta"}, {"c.txt", "gamma"}}),
         "Warning #crc: missing file: c.txt in archive: "},
        {"CRC differs", "", CrcList({{"a.txt", "alpha"}, {"b.txt", "BETA"}}),
         "Warning #crc: modified file: b.txt in archive: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(crcPath.c_str());
        if (c.text)
            WriteFile(crcPath, c.content);
        ::testing::internal::CaptureStdout();
        auto zip = ZipInMemory(writer.Bytes(), crcPath.c_str());
        ASSERT_TRUE(zip->Open().Succeeded());
        const std::string log = ::testing::internal::GetCapturedStdout();
        if (!c.message) {
            EXPECT_EQ(log, "");
            continue;
        }
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(Vant::GetSingletonRegistry()->GetOrCreate<Vant::VfsCrcMonitor>()->m_modified, 1);
        // The archive stays usable: the check only warns.
        VfsResult result;
        EXPECT_EQ(ReadAll(*zip, "a.txt", result), "alpha");
    }
    // Hex digits in capitals are read alike.
    std::string caps = "a.txt " + std::string(8, '0') + "\n";
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%08X", Crc("alpha"));
    caps = std::string("a.txt ") + digits + "\n";
    std::snprintf(digits, sizeof(digits), "%08X", Crc(caps));
    WriteFile(crcPath, caps + "#crc " + digits + "\n");
    ::testing::internal::CaptureStdout();
    auto zip = ZipInMemory(writer.Bytes(), crcPath.c_str());
    ASSERT_TRUE(zip->Open().Succeeded());
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("corrupted"), std::string::npos) << log;
    EXPECT_NE(log.find("new file: b.txt"), std::string::npos) << log;
}
