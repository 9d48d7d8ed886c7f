#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "vuz/vant/base/Utf8.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/WideString.h"
#include "vuz/vant/base/tests/CountingAllocatorCore.h"

namespace {

namespace Utf8 = Vant::Utf8;

TEST(Utf8Advance, StopsAtTheEndAndAtAZeroByte) {
    struct Case {
        std::string text;
        std::size_t count;
        std::size_t offset;
    };
    const Case cases[] = {
        {"a\xC3\xA9"
         "b",
         2, 3},
        {"a\xC3\xA9"
         "b",
         9, 4},
        {"\xF0\x9F\x98\x80x", 1, 4},
        {"\xE2\x82", 1, 2}, // cut off by the end
        {std::string("ab\0cd", 5), 9, 2},
        {"\x80\x80", 1, 1},
        {"abc", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vant::Utf8Advance(c.text.data(), c.text.data() + c.text.size(), c.count), c.offset) << c.text;
}

TEST(Utf8Advance, CursorFormNeverPassesTheEnd) {
    const std::string text = "a\xE2\x82\xAC"
                             "b";
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* cursor = begin;
    Utf8::Advance(cursor, end, 0);
    EXPECT_EQ(cursor, begin);
    Utf8::Advance(cursor, end, -3);
    EXPECT_EQ(cursor, begin);
    Utf8::Advance(cursor, end, 2);
    EXPECT_EQ(cursor, begin + 4);
    Utf8::Advance(cursor, end, 5);
    EXPECT_EQ(cursor, end);
    const char* truncated = begin + 1;
    Utf8::Advance(truncated, begin + 3, 1); // three-byte character, two bytes of room
    EXPECT_EQ(truncated, begin + 3);
}

// The first-byte rule, one character at a time: the reference for long texts.
std::vector<std::size_t> Starts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += Utf8::CharLength(static_cast<unsigned char>(text[i])))
        starts.push_back(i);
    return starts;
}

// Runs a check once on each vector width the machine has (AVX-512, AVX2, none): each has its own
// walks, and all must give the same answers.
class Utf8WidthTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override { m_previous = Utf8::LimitVectorWidth(GetParam()); }
    void TearDown() override { Utf8::LimitVectorWidth(m_previous); }

private:
    int m_previous = 2;
};

INSTANTIATE_TEST_SUITE_P(Widths, Utf8WidthTest, testing::Values(2, 1, 0));

// Long texts of well-formed characters with one fault (or none) dropped in at every offset: the counts
// and offsets must follow the first-byte rule wherever the fault sits, on either side of a
// 32- or 64-byte boundary, in the first block or the last.
TEST_P(Utf8WidthTest, LongTextsFollowTheFirstByteRuleWhereverAFaultSits) {
    const std::string characters[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", std::string(1, '\0')};
    const std::string faults[] = {
        "",                 // none
        "\x80",             // stray continuation byte
        "\xC3",             // lead byte whose continuation byte is missing
        "\xE2\x82",         // three-byte character cut short
        "\xF8\x80",         // 11111xxx is one character; the byte after it is another
        "\xC3\xA9\xA9",     // one continuation byte too many
        "\xE2\xC3\xA9",     // a lead byte swallowed by the character before it
        "\xC3\xE2\x82\xAC", // ... whose own character would reach further
    };
    for (const std::string& fault : faults) {
        for (std::size_t length : {20u, 34u, 35u, 64u, 100u, 200u, 400u}) {
            for (std::size_t at = 0; at <= length; at += 3) {
                std::string text;
                bool placed = fault.empty();
                for (std::size_t i = 0; text.size() < length; ++i) {
                    if (!placed && text.size() >= at) {
                        text += fault;
                        placed = true;
                    }
                    text += characters[(i * 7 + length) % 5];
                }
                const char* begin = text.data();
                const char* end = begin + text.size();
                const std::vector<std::size_t> starts = Starts(text);
                // Every fault breaks the structure; text without one may take the unchecked walk.
                const bool wellFormed = !placed || fault.empty();
                ASSERT_EQ(Utf8::IsWellFormed(begin, end), wellFormed) << fault.size() << " at " << at;
                if (wellFormed) {
                    ASSERT_EQ(Utf8::CountWellFormed(begin, end), starts.size());
                    for (std::size_t position = 0; position <= starts.size() + 1; ++position) {
                        const std::size_t expected = position < starts.size() ? starts[position] : text.size();
                        ASSERT_EQ(Utf8::OffsetOfCharacterWellFormed(begin, end, position), expected)
                            << "position " << position;
                    }
                    // Needles taken from the text, some starting inside a character, and one absent.
                    for (std::size_t from = 0; from + 3 <= text.size(); from += 11) {
                        const std::string needle = text.substr(from, 1 + from % 3);
                        const std::size_t expected = text.find(needle);
                        std::size_t characters = 0;
                        ASSERT_EQ(Utf8::FindInWellFormed(begin, end, needle.data(), needle.size(), characters),
                                  expected)
                            << "needle at " << from;
                        ASSERT_EQ(characters,
                                  static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), expected) -
                                                           starts.begin()))
                            << "needle at " << from;
                    }
                    std::size_t characters = 0;
                    ASSERT_EQ(Utf8::FindInWellFormed(begin, end, "zz", 2, characters), text.size());
                }
                ASSERT_EQ(Utf8::CountCharacters(begin, end), starts.size()) << fault.size() << " at " << at;
                for (std::size_t position = 0; position <= starts.size() + 1; ++position) {
                    const std::size_t expected = position < starts.size() ? starts[position] : text.size();
                    ASSERT_EQ(Utf8::OffsetOfCharacter(begin, end, position), expected)
                        << fault.size() << " at " << at << ", position " << position;
                }
                // A range that ends inside a character counts it once.
                for (std::size_t cut = 36; cut < text.size(); cut += 5) {
                    const std::size_t inside =
                        static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), cut) - starts.begin());
                    ASSERT_EQ(Utf8::CountCharacters(begin, begin + cut), inside) << "cut at " << cut;
                }
            }
        }
    }
}

// Counts over many kilobytes are kept in byte lanes that must be emptied before they wrap.
TEST_P(Utf8WidthTest, LongTextsCountEveryCharacter) {
    std::string text;
    for (int i = 0; text.size() < 40000; ++i)
        text += i % 3 ? "\xE2\x82\xAC" : "\xC3\xA9x";
    for (const std::size_t at : {std::size_t(0), std::size_t(8191), std::size_t(16320), text.size()}) {
        std::string faulty = text;
        faulty.insert(at, "\x80");
        for (const std::string* t : {&text, &faulty}) {
            const std::vector<std::size_t> starts = Starts(*t);
            ASSERT_EQ(Utf8::CountCharacters(t->data(), t->data() + t->size()), starts.size()) << "fault at " << at;
        }
        const std::vector<std::size_t> starts = Starts(text);
        ASSERT_EQ(Utf8::CountWellFormed(text.data(), text.data() + text.size()), starts.size());
        // Far positions are reached by several skips over bytes that cannot hold them yet.
        for (const std::size_t position : {at / 2, at / 2 + 129, starts.size() - 1, starts.size(), starts.size() + 7}) {
            const std::size_t expected = position < starts.size() ? starts[position] : text.size();
            ASSERT_EQ(Utf8::OffsetOfCharacterWellFormed(text.data(), text.data() + text.size(), position), expected)
                << "position " << position;
        }
        // A needle past many kilobytes, put where a character starts (the text repeats every 9 bytes).
        const std::size_t cut = at - at % 9;
        const std::string marked = text.substr(0, cut) + "zz" + text.substr(cut);
        std::size_t characters = 0;
        ASSERT_EQ(Utf8::FindInWellFormed(marked.data(), marked.data() + marked.size(), "zz", 2, characters), cut);
        ASSERT_EQ(characters, Starts(text.substr(0, cut)).size());
    }
}

// A needle planted at `at` (ASCII around it, multi-byte text elsewhere), a decoy of its first two
// bytes just before it and its first byte once more near the end, where no needle fits.
std::string Utf8FindHaystack(std::size_t length, std::size_t at, const std::string& needle) {
    const std::string characters[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "a"};
    std::string text;
    for (std::size_t i = 0; text.size() + 8 < at; ++i)
        text += characters[i % 4];
    while (text.size() < at)
        text += text.size() + 3 == at ? needle.substr(0, 2) : "b";
    text += needle;
    for (std::size_t i = 0; text.size() < length; ++i)
        text += text.size() + 2 == length ? needle.substr(0, 1) : characters[i % 4];
    return text;
}

// Every vector search against the scalar one (and against std::string), for needles that start
// just before, on and just after the edges of 32-, 64- and 128-byte blocks and of the lane flush,
// needles longer than the text, empty ones and texts shorter than a vector.
TEST_P(Utf8WidthTest, FindAgreesWithTheScalarSearchAcrossBlockEdges) {
    const std::string needles[] = {"Z",
                                   "ZQ",
                                   "ZQRST",
                                   "ZQRSTUVW",
                                   "ZQRSTUVWX",
                                   "ZQRS\xC3\xA9TUVWXYZ012", // 17 bytes
                                   "ZQRSTUVWXYZ0123456789\xE2\x82\xAC"
                                   "abcdefghijklmnopq"};
    struct Case {
        std::size_t length;
        std::size_t at;
    };
    std::vector<Case> cases;
    for (const std::size_t length : {40u, 63u, 64u, 65u, 100u, 127u, 128u, 129u, 200u, 255u, 256u, 300u, 1100u, 8400u})
        for (const std::size_t edge : {32u, 64u, 96u, 128u, 192u, 256u, 1024u, 8064u})
            for (const std::size_t before : {0u, 1u, 3u, 7u, 16u})
                if (edge >= before + 8 && edge - before < length)
                    cases.push_back({length, edge - before});
    for (const std::string& needle : needles) {
        for (const Case& c : cases) {
            const std::string text = Utf8FindHaystack(c.length, c.at, needle);
            ASSERT_TRUE(Utf8::IsWellFormed(text.data(), text.data() + text.size()));
            const std::vector<std::size_t> starts = Starts(text);
            // The needle itself, a needle that only matches in its first bytes, and the whole text
            // with one more byte.
            const std::string wrongEnd = needle + "\x01";
            const std::string longer = text + "x";
            for (const std::string* wanted : {&needle, &wrongEnd, &longer}) {
                const std::size_t expected = text.find(*wanted);
                std::size_t characters = 99999;
                const std::size_t found = Utf8::FindInWellFormed(text.data(), text.data() + text.size(), wanted->data(),
                                                                 wanted->size(), characters);
                const int width = Utf8::LimitVectorWidth(0);
                std::size_t scalarCharacters = 99999;
                const std::size_t scalar = Utf8::FindInWellFormed(text.data(), text.data() + text.size(),
                                                                  wanted->data(), wanted->size(), scalarCharacters);
                Utf8::LimitVectorWidth(width);
                ASSERT_EQ(found, scalar) << needle.size() << "-byte needle, " << c.length << " bytes, at " << c.at;
                ASSERT_EQ(found, expected == std::string::npos ? text.size() : expected);
                if (expected != std::string::npos) {
                    ASSERT_EQ(characters, scalarCharacters);
                    ASSERT_EQ(characters,
                              static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), expected) -
                                                       starts.begin()));
                }
            }
            std::size_t characters = 99999;
            ASSERT_EQ(Utf8::FindInWellFormed(text.data(), text.data() + text.size(), "", 0, characters), 0u);
            ASSERT_EQ(characters, 0u);
        }
    }
}

TEST(Utf8Decode, CodePointTable) {
    struct Case {
        std::string text;
        std::vector<char32_t> codePoints;
    };
    const Case cases[] = {
        {"A", {0x41}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xA0x", {0xA0, 'x'}},       // a stray byte is its own value
        {"\xF8\xFF", {0xF8, 0xFF}},   // so is 11111xxx
        {"\xC3(", {0xE8}},            // continuation bytes are not checked, only their low bits used
        {"a\xE2\x82", {'a', 0xFFFD}}, // cut off by the end
        {"\xF0\x9F\x98", {0xFFFD}},
        {std::string("a\0b", 3), {'a', 0, 'b'}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> out(c.text.size() + 1, 0x12345);
        char32_t* last = Vant::DecodeUtf8(c.text.data(), c.text.data() + c.text.size(), out.data());
        EXPECT_EQ(std::vector<char32_t>(out.data(), last), c.codePoints) << c.text;
        if (!c.text.empty()) {
            EXPECT_EQ(Utf8::DecodeCodePoint(c.text.data(), c.text.data() + c.text.size()), c.codePoints[0]);
        }
    }
}

TEST(Utf8Encode, ByteTable) {
    struct Case {
        char32_t codePoint;
        std::string bytes;
    };
    const Case cases[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        const Utf8::EncodedCodePoint encoded = Utf8::EncodeCodePoint(c.codePoint);
        EXPECT_EQ(std::string(encoded.bytes, encoded.count), c.bytes)
            << std::hex << static_cast<std::uint32_t>(c.codePoint);
    }
}

TEST(WideText, Utf8ToWideGivesOneUnitPerCharacter) {
    Vant::WideString wide;
    wide.push_back(u'z');                                        // replaced, not appended to
    EXPECT_TRUE(Vant::Utf8ToWide("\xC3\xA4\xE2\x82\xAC", wide)); // a-umlaut, euro sign
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], 0x00E4);
    EXPECT_EQ(wide[1], 0x20AC);
    EXPECT_EQ(wide.c_str()[2], 0);

    // Above U+FFFF only the low 16 bits remain.
    EXPECT_TRUE(Vant::Utf8ToWide("a\xF0\x9F\x98\x80", wide));
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[1], 0xF600);

    EXPECT_TRUE(Vant::Utf8ToWide("", wide));
    EXPECT_TRUE(wide.empty());
}

TEST(WideText, InlineUpToSevenUnitsThenHeap) {
    const Vant::WideString seven(Vant::UtfString("1234567"));
    EXPECT_EQ(seven.capacity(), 7u);
    EXPECT_EQ(seven.GetAllocator(), Vant::GetAllocatorCore());
    const auto* object = reinterpret_cast<const char*>(&seven);
    EXPECT_TRUE(reinterpret_cast<const char*>(seven.c_str()) >= object &&
                reinterpret_cast<const char*>(seven.c_str()) < object + sizeof(seven));

    VantTest::CountingAllocatorCore counting;
    {
        Vant::WideString wide(&counting);
        Vant::Utf8ToWide("a path of some length/\xC3\xA4", wide);
        EXPECT_EQ(wide.size(), 23u);
        EXPECT_GE(wide.capacity(), 23u);
        EXPECT_EQ(wide[22], 0xE4);
        const Vant::WideString copy(wide);
        EXPECT_EQ(copy, wide);
        EXPECT_EQ(copy.GetAllocator(), &counting);
    }
    EXPECT_GT(counting.allocations, 0);
    EXPECT_EQ(counting.frees, counting.allocations);
}

TEST(WideText, CopiesMovesAndSelfAppendsKeepTheStorageRules) {
    const std::u16string text = u"a wide text of some length"; // 26 units
    Vant::WideString wide(text.data(), text.size());
    wide.reserve(100);
    const Vant::WideString copy(wide);
    EXPECT_EQ(copy.capacity(), 31u); // the size with the inline capacity's bits set
    EXPECT_EQ(copy, wide);
    Vant::WideString assigned(u"short", 5);
    assigned = wide;
    EXPECT_EQ(assigned, wide);

    // Appending the string to itself across a reallocation reads the old buffer before it goes.
    Vant::WideString twice(text.data(), text.size());
    twice.append(twice.data(), twice.size());
    EXPECT_EQ(std::u16string(twice.data(), twice.size()), text + text);
    EXPECT_EQ(twice.c_str()[twice.size()], 0);

    Vant::WideString moved(std::move(twice));
    EXPECT_EQ(moved.size(), 52u);
    EXPECT_TRUE(twice.empty()); // NOLINT(bugprone-use-after-move): the source is left empty
    EXPECT_EQ(twice.capacity(), 7u);
}

} // namespace
