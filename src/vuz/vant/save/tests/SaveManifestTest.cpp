#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/save/SaveManifest.h"

namespace {

std::string Bytes(const Vant::SaveManifest& manifest) {
    Vant::MemoryStream out;
    manifest.WriteTo(out);
    return std::string(reinterpret_cast<const char*>(out.GetData()), static_cast<std::size_t>(out.GetSize()));
}

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

// A manifest body with a correct trailer, so that only its structure can be wrong.
std::string Sealed(std::string body) {
    PutU32(body, Vant::SaveManifest::Checksum(body.data(), body.size()));
    return body;
}

std::string Entry(const std::string& name, std::uint64_t size, std::uint32_t crc) {
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(name.size()));
    out += name;
    PutU32(out, static_cast<std::uint32_t>(size));
    PutU32(out, static_cast<std::uint32_t>(size >> 32));
    PutU32(out, crc);
    return out;
}

std::string Header(std::uint32_t version, std::uint32_t count) {
    std::string out = "VSMF";
    PutU32(out, version);
    PutU32(out, count);
    return out;
}

TEST(SaveManifest, RecordsRoundTripAndVouchOnlyForTheirBytes) {
    Vant::SaveManifest manifest;
    manifest.Set("S.state", 3, Vant::SaveManifest::Checksum("abc", 3));
    manifest.Set("map.save", 1ull << 40, 0xDEADBEEF);
    manifest.Set("S.state", 4, Vant::SaveManifest::Checksum("abcd", 4));
    manifest.Set("gone", 0, 0);
    EXPECT_TRUE(manifest.Remove("gone"));
    EXPECT_FALSE(manifest.Remove("gone"));

    Vant::SaveManifest read;
    const std::string bytes = Bytes(manifest);
    ASSERT_TRUE(read.ReadFrom(bytes.data(), bytes.size()));
    ASSERT_EQ(read.GetEntries().size(), 2u);
    EXPECT_EQ(read.GetEntries()[0].m_name, "S.state") << "first stored first, replaced in place";
    EXPECT_EQ(read.GetEntries()[1].m_size, 1ull << 40);
    EXPECT_EQ(read.GetEntries()[1].m_crc, 0xDEADBEEFu);
    EXPECT_TRUE(read.Find("S.state")->Describes("abcd", 4));
    EXPECT_FALSE(read.Find("S.state")->Describes("abce", 4));
    EXPECT_EQ(read.Find("missing"), nullptr);

    Vant::SaveManifest empty;
    const std::string none = Bytes(empty);
    EXPECT_TRUE(read.ReadFrom(none.data(), none.size()));
    EXPECT_TRUE(read.GetEntries().empty());
}

TEST(SaveManifest, EveryCutOrChangedByteIsRefused) {
    Vant::SaveManifest manifest;
    manifest.Set("S.state", 2000, 0x12345678);
    manifest.Set("S.info", 300, 0x9ABCDEF0);
    const std::string bytes = Bytes(manifest);
    Vant::SaveManifest read;
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(read.ReadFrom(bytes.data(), length)) << "cut to " << length;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            EXPECT_FALSE(read.ReadFrom(changed.data(), changed.size())) << "byte " << at << " bit " << bit;
        }
    }
    EXPECT_FALSE(read.ReadFrom((bytes + "x").data(), bytes.size() + 1));
    EXPECT_TRUE(read.GetEntries().empty()) << "a refused input leaves nothing half read";
}

TEST(SaveManifest, SealedButMalformedRecordsAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = Entry("S.state", 1, 2);
    const Case cases[] = {
        {"other version", Sealed(Header(2, 1) + good)},
        {"more entries than bytes", Sealed(Header(1, 0xFFFFFFFFu) + good)},
        {"fewer entries than bytes", Sealed(Header(1, 0) + good)},
        {"name longer than the record", Sealed(Header(1, 1) + Entry("S.state", 1, 2).replace(0, 1, "\xFF"))},
        {"empty name", Sealed(Header(1, 1) + Entry("", 1, 2))},
        {"name leaving its folder", Sealed(Header(1, 1) + Entry("../x", 1, 2))},
        {"temporary name", Sealed(Header(1, 1) + Entry("S.state.tmp", 1, 2))},
        {"name with NUL", Sealed(Header(1, 1) + Entry(std::string("a\0b", 3), 1, 2))},
        {"same name twice", Sealed(Header(1, 2) + good + good)},
        {"other magic", Sealed("VSMG" + Header(1, 1).substr(4) + good)},
    };
    Vant::SaveManifest read;
    for (const Case& c : cases)
        EXPECT_FALSE(read.ReadFrom(c.bytes.data(), c.bytes.size())) << c.what;
    const std::string sound = Sealed(Header(1, 1) + good);
    EXPECT_TRUE(read.ReadFrom(sound.data(), sound.size())) << "the builder itself makes sound records";
}

} // namespace
