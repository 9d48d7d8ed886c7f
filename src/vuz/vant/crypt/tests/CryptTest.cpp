#include <gtest/gtest.h>

#include <string>

#include "vuz/vant/crypt/Base64.h"
#include "vuz/vant/crypt/Crc32.h"
#include "vuz/vant/crypt/Md5.h"

namespace {

using Vant::Base64;

std::string Text(const Vant::UtfString& text) { return std::string(text.data(), text.size()); }

struct Base64Case {
    const char* plain;
    const char* encoded;
};

TEST(Base64, EncodesAndDecodesRfc4648Vectors) {
    const Base64Case cases[] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"},
                                {"M", "TQ=="},
                                {"Ma", "TWE="},
                                {"Man", "TWFu"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Text(Base64::Encode(c.plain)), c.encoded) << c.plain;
        EXPECT_EQ(Text(Base64::Decode(c.encoded)), c.plain) << c.encoded;
    }
}

TEST(Base64, DecodeStopsAtFirstCharacterOutsideAlphabet) {
    EXPECT_EQ(Text(Base64::Decode("TWFu!TWFuTWFu")), "Man");
    EXPECT_EQ(Text(Base64::Decode("TWFu TWFu")), "Man");
    EXPECT_EQ(Text(Base64::Decode("TQ==TWFu")), "M");
    // Leftover groups without padding: two or three characters give one or two bytes, one gives nothing.
    EXPECT_EQ(Text(Base64::Decode("TWE")), "Ma");
    EXPECT_EQ(Text(Base64::Decode("TQ")), "M");
    EXPECT_EQ(Text(Base64::Decode("T")), "");
    EXPECT_EQ(Text(Base64::Decode("TWFuT")), "Man");
    const char text[] = "TWFuTWFu";
    EXPECT_EQ(Text(Base64::Decode(text, 4)), "Man");
    EXPECT_EQ(Text(Base64::Decode(nullptr, 0)), "");
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 255u, 256u}) {
        const std::string part = bytes.substr(0, length);
        const std::string encoded = Text(Base64::Encode(Vant::UtfStringView(part.data(), part.size())));
        EXPECT_EQ(encoded.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(encoded.find('\n'), std::string::npos);
        EXPECT_EQ(Text(Base64::Decode(encoded.c_str())), part) << length;
    }
}

TEST(Base64DeathTest, InvalidViewTerminates) {
    EXPECT_DEATH(Base64::Decode(nullptr, 3), "");
    EXPECT_DEATH(Base64::Encode(Vant::UtfStringView("x", static_cast<std::size_t>(-1))), "");
}

TEST(Md5, MatchesRfc1321Suite) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"}};
    for (const auto& [text, hex] : cases) {
        EXPECT_EQ(Text(Vant::Md5Hex(text)), hex) << text;
        const std::string copy = text;
        EXPECT_EQ(Text(Vant::Md5Hex(static_cast<std::uint32_t>(copy.size()), copy.data())), hex);
    }
}

TEST(Md5, PieceWiseUpdatesMatchOneUpdate) {
    // Crosses the 56- and 64-byte boundaries of the padding in every split.
    std::string text(200, '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(i * 7 + 3);
    for (std::size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 200u}) {
        const std::string expected = Text(Vant::Md5Hex(Vant::UtfStringView(text.data(), length)));
        for (std::size_t split = 0; split <= length; split += 13) {
            Vant::Md5 md5;
            md5.Update(text.data(), static_cast<std::uint32_t>(split));
            md5.Update(text.data() + split, static_cast<std::uint32_t>(length - split));
            EXPECT_EQ(Text(md5.Finalize().HexDigest()), expected) << length << " " << split;
        }
    }
}

TEST(Md5, HexDigestIsEmptyBeforeFinalizeAndFinalizeIsOnce) {
    Vant::Md5 md5;
    md5.Update("abc", 3);
    EXPECT_EQ(Text(md5.HexDigest()), "");
    md5.Finalize();
    EXPECT_EQ(Text(md5.HexDigest()), "900150983cd24fb0d6963f7d28e17f72");
    md5.Finalize();
    EXPECT_EQ(Text(md5.HexDigest()), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Crc32, CheckValueContinuationAndNullSpan) {
    EXPECT_EQ(Vant::Crc32(0, 9, "123456789"), 0xCBF43926u);
    EXPECT_EQ(Vant::Crc32(Vant::Crc32(0, 4, "1234"), 5, "56789"), 0xCBF43926u);
    EXPECT_EQ(Vant::Crc32(0, 0, ""), 0u);
    EXPECT_EQ(Vant::Crc32(0x12345678, 5, nullptr), 0u);
    EXPECT_EQ(Vant::Crc32(0, 43, "The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

} // namespace
