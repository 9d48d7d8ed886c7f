#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/tests/CountingAllocatorCore.h"

namespace {

using Vant::UtfString;
using Vant::UtfStringView;

bool IsInsideObject(const UtfString& s) {
    const auto* object = reinterpret_cast<const char*>(&s);
    return s.c_str() >= object && s.c_str() < object + sizeof(UtfString);
}

std::string Std(const UtfString& s) { return std::string(s.data(), s.size()); }

TEST(UtfStringStorage, EmptyAndShortStringsStayInline) {
    UtfString empty;
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.capacity(), 15u);
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_TRUE(IsInsideObject(empty));
    EXPECT_EQ(empty.GetAllocator(), Vant::GetAllocatorCore());

    UtfString fifteen("123456789012345");
    EXPECT_EQ(fifteen.capacity(), 15u);
    EXPECT_TRUE(IsInsideObject(fifteen));
    EXPECT_EQ(fifteen.c_str()[15], '\0');
}

TEST(UtfStringStorage, GrowthRuleTable) {
    // (appended bytes after the previous step, expected capacity)
    struct Step {
        std::size_t add;
        std::size_t capacity;
    };
    const Step steps[] = {
        {15, 15},                        // fits inline
        {1, 31},                         // 16 | 15 = 31 beats 15 * 1.5 = 22
        {15, 31},                        // 31 fits
        {1, 47},                         // 32 | 15 = 47 beats 31 * 1.5 = 46
        {100, 143}, {1, 143}, {11, 214}, // 144 | 15 = 159 loses to 143 * 1.5 = 214
    };
    UtfString s;
    std::string expected;
    for (const Step& step : steps) {
        const std::string add(step.add, 'x');
        s.append(add.c_str());
        expected += add;
        EXPECT_EQ(s.capacity(), step.capacity) << "after " << expected.size() << " bytes";
        EXPECT_EQ(Std(s), expected);
        EXPECT_EQ(s.c_str()[s.size()], '\0');
    }
}

TEST(UtfStringStorage, CopyCapacityIsSizeRoundedUpTo16kMinus1) {
    const std::pair<std::size_t, std::size_t> table[] = {{0, 15}, {15, 15}, {16, 31}, {31, 31}, {32, 47}, {100, 111}};
    for (const auto& [size, capacity] : table) {
        UtfString source;
        source.reserve(300);
        source.append(std::string(size, 'q').c_str());
        const UtfString copy(source);
        EXPECT_EQ(copy.capacity(), capacity) << size;
        EXPECT_EQ(copy.size(), size);
        EXPECT_EQ(copy, source);
        EXPECT_EQ(IsInsideObject(copy), capacity == 15) << size;
    }
}

TEST(UtfStringStorage, ReserveBelowSixteenMovesAFittingHeapStringBackInline) {
    UtfString s("short");
    s.reserve(100);
    EXPECT_FALSE(IsInsideObject(s));
    s.reserve(10);
    EXPECT_TRUE(IsInsideObject(s));
    EXPECT_EQ(s.capacity(), 15u);
    EXPECT_EQ(s, "short");

    UtfString longer("twenty bytes of text");
    const std::size_t capacity = longer.capacity();
    longer.reserve(3);
    EXPECT_EQ(longer.capacity(), capacity);
    EXPECT_EQ(longer, "twenty bytes of text");
}

TEST(UtfStringStorage, AppendingItselfSurvivesReallocation) {
    UtfString s("0123456789");
    s.append(s);
    EXPECT_EQ(s, "01234567890123456789");
    s += s.c_str();
    EXPECT_EQ(s, "0123456789012345678901234567890123456789");
    s.append(s.data() + 5, 3);
    EXPECT_EQ(Std(s).substr(40), "567");
}

TEST(UtfStringStorage, MaximumSizeRaisesLengthErrorAndAppendsNothing) {
    UtfString s("abc");
    EXPECT_THROW(s.reserve(UtfString::kMaxSize + 1), std::length_error);
    EXPECT_THROW(s.resize(UtfString::kMaxSize + 1), std::length_error);
    // The size check comes before any byte is read.
    EXPECT_THROW(s.append(s.data(), UtfString::kMaxSize), std::length_error);
    EXPECT_THROW(s.AppendCodePoint(0x20AC, UtfString::kMaxSize / 2), std::length_error);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.capacity(), 15u);
}

TEST(UtfStringAllocator, CopiesAndLeftOperandsKeepTheirAllocator) {
    VantTest::CountingAllocatorCore counting;
    {
        UtfString s(&counting);
        s = "a text that is longer than fifteen bytes";
        EXPECT_EQ(counting.allocations, 1);

        const UtfString copy(s);
        EXPECT_EQ(copy.GetAllocator(), &counting);
        EXPECT_EQ(counting.allocations, 2);

        const UtfString sum = s + "!";
        EXPECT_EQ(sum.GetAllocator(), &counting);
        const UtfString sum2 = s + copy;
        EXPECT_EQ(sum2.GetAllocator(), &counting);
        EXPECT_EQ(counting.allocations, 4);

        // Results of position operations and a text on the left use the process core.
        EXPECT_EQ(s.substr(2).GetAllocator(), Vant::GetAllocatorCore());
        EXPECT_EQ(("> " + s).GetAllocator(), Vant::GetAllocatorCore());
        EXPECT_EQ(UtfString::Format("%s", s).GetAllocator(), Vant::GetAllocatorCore());
        EXPECT_EQ(counting.allocations, 4);

        // Assignment keeps the target's allocator; a move takes the source's.
        UtfString plain;
        plain = s;
        EXPECT_EQ(plain.GetAllocator(), Vant::GetAllocatorCore());
        UtfString moved(std::move(plain));
        EXPECT_EQ(moved.GetAllocator(), Vant::GetAllocatorCore());
        UtfString target;
        target = UtfString(copy);
        EXPECT_EQ(target.GetAllocator(), &counting);
        EXPECT_EQ(counting.allocations, 5);
    }
    EXPECT_EQ(counting.frees, counting.allocations);
}

TEST(UtfStringAllocator, MoveLeavesTheSourceEmptyAndInline) {
    UtfString source("a text that is longer than fifteen bytes");
    const char* buffer = source.c_str();
    UtfString target(std::move(source));
    EXPECT_EQ(target.c_str(), buffer);
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(source.capacity(), 15u);
    EXPECT_TRUE(IsInsideObject(source));

    UtfString shortSource("tiny");
    UtfString assigned("something long enough for the heap");
    assigned = std::move(shortSource);
    EXPECT_EQ(assigned, "tiny");
    EXPECT_TRUE(IsInsideObject(assigned));
}

TEST(UtfStringCompare, ByteOrderThenShorterFirst) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"ab", "abc", -1}, {"b", "abc", 1}, {"abc", "abc", 0},
        {"", "", 0},       {"", "a", -1},   {"z", "\xC3\xA9", -1}, // bytes compare unsigned
        {"abd", "abc", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtfString(c.a).compare(UtfString(c.b)), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(UtfString(c.b).compare(UtfString(c.a)), -c.expected) << c.b << " vs " << c.a;
        EXPECT_EQ(UtfString(c.a) < UtfString(c.b), c.expected < 0);
    }
}

TEST(UtfStringCompare, EqualityWithTextNeedsTheSameSizeAndBytes) {
    const UtfString withZero("a\0b", 3);
    EXPECT_FALSE(withZero == "a");
    EXPECT_TRUE(withZero != "a");
    EXPECT_TRUE(UtfString("abc") == "abc");
    EXPECT_FALSE(UtfString("abc") != "abc");
    EXPECT_TRUE(UtfString("abc") != "abd");
    EXPECT_TRUE(UtfString("ab") != "abc");
    EXPECT_TRUE("abc" == UtfString("abc"));
    EXPECT_TRUE(UtfString() == "");
}

TEST(UtfStringCharacters, CountsAndPositionsAreCodePoints) {
    struct Case {
        const char* text;
        std::size_t bytes;
        std::size_t characters;
    };
    const Case cases[] = {
        {"a\xC3\xA9"
         "b",
         4, 3}, // a, e-acute, b
        {"a\xF0\x9F\x98\x80"
         "b",
         6, 3}, // a four-byte character between two letters
        {"\x80\x80"
         "a",
         3, 3},              // stray continuation bytes count alone
        {"\xF8\xFF", 2, 2},  // 11111xxx counts alone
        {"a\xE2\x82", 3, 2}, // a character cut off by the end ends there
        {"\xE2"
         "ab",
         3, 1}, // continuation bytes are never examined
    };
    for (const Case& c : cases) {
        const UtfString s(c.text);
        EXPECT_EQ(s.size(), c.bytes) << c.text;
        EXPECT_EQ(s.GetCharacterCount(), c.characters) << c.text;
    }
    EXPECT_EQ(UtfString("a\0b", 3).GetCharacterCount(), 3u);
}

TEST(UtfStringCharacters, SubstrTakesCharacterPositions) {
    const UtfString eAcute("a\xC3\xA9"
                           "b");
    EXPECT_EQ(eAcute.substr(1), "\xC3\xA9"
                                "b");
    EXPECT_EQ(eAcute.substr(1, 1), "\xC3\xA9");
    EXPECT_EQ(eAcute.substr(0, 2), "a\xC3\xA9");
    EXPECT_EQ(eAcute.substr(2, UtfString::npos), "b");
    EXPECT_EQ(eAcute.substr(3), "");
    EXPECT_EQ(eAcute.substr(99, 2), "");

    const UtfString smile("a\xF0\x9F\x98\x80"
                          "b");
    EXPECT_EQ(smile.substr(1, 1), "\xF0\x9F\x98\x80");
    // A zero byte is a character like any other, so a found position can be taken apart.
    const UtfString withZero("a\0bc", 4);
    EXPECT_EQ(withZero.find("b"), 2u);
    EXPECT_EQ(withZero.substr(2), "bc");
}

TEST(UtfStringCharacters, FindTable) {
    struct Case {
        const char* text;
        const char* needle;
        std::size_t position;
        std::size_t count;
        std::size_t expected;
    };
    const Case cases[] = {
        {"a\xC3\xA9"
         "b",
         "b", 0, UtfString::npos, 2},
        {"a\xC3\xA9"
         "b",
         "\xC3\xA9", 0, UtfString::npos, 1},
        {"a\xF0\x9F\x98\x80"
         "b\xF0\x9F\x98\x80",
         "\xF0\x9F\x98\x80", 2, UtfString::npos, 3},
        {"abcabc", "bc", 0, UtfString::npos, 1},
        {"abcabc", "bc", 2, UtfString::npos, 4},
        {"abcx", "bcd", 0, 2, 1}, // only the first two needle characters
        {"abcx", "bcd", 0, UtfString::npos, UtfString::npos},
        {"a\xC3\xA9"
         "x",
         "\xC3\xA9"
         "y",
         0, 1, 1},                                         // count in characters, not bytes
        {"abc", "c", 9, UtfString::npos, UtfString::npos}, // start past the end
        {"abc", "", 1, UtfString::npos, 1},                // an empty needle is found at the start
        {"abc", "", 9, UtfString::npos, 3},                // ... or at the end
        {"abc", "x", 0, 0, 0},                             // a count of 0 makes the needle empty
        {"\x80"
         "a",
         "a", 0, UtfString::npos, 1}, // stray byte before the match
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtfString(c.text).find(c.needle, c.position, c.count), c.expected)
            << c.text << " / " << c.needle << " from " << c.position;

    const UtfString s("x\xC3\xA9y\xC3\xA9");
    EXPECT_EQ(s.find(char32_t(0xE9)), 1u);
    EXPECT_EQ(s.find(char32_t(0xE9), 2), 3u);
    EXPECT_EQ(s.find(UtfString("y")), 2u);
}

TEST(UtfStringCharacters, ReverseFindTable) {
    struct Case {
        const char* text;
        const char* needle;
        std::size_t position;
        std::size_t expected;
    };
    const Case cases[] = {
        {"abcabc", "bc", UtfString::npos, 4},
        {"abcabc", "bc", 4, 4},
        {"abcabc", "bc", 3, 1},
        {"abcabc", "bc", 0, UtfString::npos},
        {"abcabc", "abc", UtfString::npos, 3},
        {"abcabc", "x", UtfString::npos, UtfString::npos},
        {"ab", "abc", UtfString::npos, UtfString::npos},
        {"\xC3\xA9"
         "a\xC3\xA9"
         "a",
         "a", UtfString::npos, 3},
        {"\xC3\xA9"
         "a\xC3\xA9"
         "a",
         "\xC3\xA9", 1, 0},
        {"abc", "", UtfString::npos, 3},
    };
    for (const Case& c : cases) {
        const UtfString s(c.text);
        EXPECT_EQ(s.rfind(c.needle, c.position), c.expected) << c.text << " / " << c.needle;
        EXPECT_EQ(s.RFind(c.needle, c.position), c.expected);
        EXPECT_EQ(s.ReverseFind(c.needle, c.position, UtfString::npos), c.expected);
    }
    // One past "not found" is the start.
    EXPECT_EQ(UtfString("abc").RFind("x") + 1, 0u);
    EXPECT_EQ(UtfString("abcab").ReverseFind("abx", UtfString::npos, 2), 3u);
}

TEST(UtfStringCharacters, FindLastOfComparesCodePoints) {
    EXPECT_EQ(UtfString("a/b\\c").find_last_of("/\\"), 3u);
    EXPECT_EQ(UtfString("a/b\\c").find_last_of("/\\", 2), 1u);
    EXPECT_EQ(UtfString("a\xC3\xA9"
                        "b\xC3\xA9"
                        "c")
                  .find_last_of("\xC3\xA9"),
              3u);
    // A set character must match whole: e-grave shares the lead byte of e-acute.
    EXPECT_EQ(UtfString("a\xC3\xA8").find_last_of("\xC3\xA9"), UtfString::npos);
    EXPECT_EQ(UtfString("abc").find_last_of("xyz"), UtfString::npos);
    EXPECT_EQ(UtfString("abc").find_last_of(""), UtfString::npos);
}

TEST(UtfStringCharacters, CompareRangeTable) {
    const UtfString s("a\xC3\xA9"
                      "bcd");
    struct Case {
        std::size_t position;
        std::size_t count;
        const char* text;
        std::size_t textCount;
        int expected;
    };
    const Case cases[] = {
        {1, 2,
         "\xC3\xA9"
         "b",
         UtfString::npos, 0},
        {1, 2,
         "\xC3\xA9"
         "bxyz",
         2, 0},
        {1, 2, "\xC3\xA9", UtfString::npos, 1}, // the range is longer
        {1, 2,
         "\xC3\xA9"
         "c",
         UtfString::npos, -1},
        {0, UtfString::npos,
         "a\xC3\xA9"
         "bcd",
         UtfString::npos, 0},
        {9, 3, "", UtfString::npos, 0}, // past the end: an empty range
        {9, 3, "a", UtfString::npos, -1},
        {3, 99, "cd", UtfString::npos, 0}, // count clamped to the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.CompareRange(c.position, c.count, c.text, c.textCount), c.expected) << c.position << "," << c.count;
}

// A text once found well-formed is counted without checking; every way its bytes can change must
// bring back the first-byte rule when they become faulty.
namespace UtfStringTestShape {

// 301 bytes: e-acute and euro sign 60 times, then "z".
std::string WellFormedText() {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "\xC3\xA9\xE2\x82\xAC";
    return text + "z";
}

// The same with the first byte replaced: the continuation byte after it stands alone.
std::string FaultyText() { return "x" + WellFormedText().substr(1); }

void ExpectFirstByteRule(const UtfString& s, const char* path) {
    const std::string bytes = Std(s);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < bytes.size();) {
        starts.push_back(i);
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        i += length;
    }
    const auto positionOf = [&](std::size_t offset) {
        return static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), offset) - starts.begin());
    };
    EXPECT_EQ(s.GetCharacterCount(), starts.size()) << path;
    EXPECT_EQ(s.find("z"), bytes.find('z') == std::string::npos ? UtfString::npos : positionOf(bytes.find('z')))
        << path;
    EXPECT_EQ(s.find("z", 2), positionOf(bytes.find('z', starts[2]))) << path;
    for (const std::size_t position : {std::size_t(1), starts.size() / 2, starts.size() - 2}) {
        const std::size_t end = position + 2 < starts.size() ? starts[position + 2] : bytes.size();
        EXPECT_EQ(Std(s.substr(position, 2)), bytes.substr(starts[position], end - starts[position]))
            << path << ", position " << position;
    }
}

} // namespace UtfStringTestShape

TEST(UtfStringShape, EveryChangeToTheBytesIsSeenByThePositions) {
    using UtfStringTestShape::FaultyText;
    const std::string faulty = FaultyText();
    struct Case {
        const char* path;
        void (*change)(UtfString& s);
    };
    const Case cases[] = {
        {"data() kept across a search",
         [](UtfString& s) {
             char* bytes = s.data();
             s.find("z");
             bytes[0] = 'x';
         }},
        {"begin() kept across a count",
         [](UtfString& s) {
             char* bytes = s.begin();
             s.GetCharacterCount();
             bytes[0] = 'x';
         }},
        {"end() kept across a substr",
         [](UtfString& s) {
             char* end = s.end();
             s.substr(3, 1);
             *(end - s.size()) = 'x';
         }},
        {"operator[] kept across a search",
         [](UtfString& s) {
             char& first = s[0];
             s.find("z");
             first = 'x';
         }},
        {"resize with continuation bytes", [](UtfString& s) { s.resize(s.size() + 8, '\x80'); }},
        {"append", [](UtfString& s) { s.append("\x80"); }},
        {"push_back", [](UtfString& s) { s.push_back('\x80'); }},
        {"operator+= a lead byte that swallows a letter", [](UtfString& s) { s += "\xC3z"; }},
        {"AppendCodePoint past 21 bits", [](UtfString& s) { s.AppendCodePoint(0x200000); }},
        {"assign", [](UtfString& s) { s.assign(UtfStringTestShape::FaultyText().c_str()); }},
        {"operator= text", [](UtfString& s) { s = UtfStringTestShape::FaultyText().c_str(); }},
        {"copy assignment from a checked string",
         [](UtfString& s) {
             const UtfString other(UtfStringTestShape::FaultyText().c_str());
             other.GetCharacterCount();
             s = other;
         }},
        {"move assignment from a checked string",
         [](UtfString& s) {
             UtfString other(UtfStringTestShape::FaultyText().c_str());
             other.GetCharacterCount();
             s = std::move(other);
         }},
        {"swap with a checked string",
         [](UtfString& s) {
             UtfString other(UtfStringTestShape::FaultyText().c_str());
             other.GetCharacterCount();
             s.swap(other);
         }},
        {"replace", [](UtfString& s) { s.replace(0, 1, UtfStringView("x\xA9")); }},
        {"erase of one byte inside a character", [](UtfString& s) { s.erase(s.c_str() + 1); }},
        {"Format into it", [](UtfString& s) { s = UtfString::Format("%s", UtfStringTestShape::FaultyText().c_str()); }},
        {"buffer moved on while written through an old pointer",
         [](UtfString& s) {
             char* bytes = s.data();
             UtfString moved(std::move(s));
             moved.find("z");
             bytes[0] = 'x';
             moved.find("z");
             s = std::move(moved);
         }},
        {"copy of a written string",
         [](UtfString& s) {
             s.data()[0] = 'x';
             const UtfString copy(s);
             s = copy;
         }},
    };
    for (const Case& c : cases) {
        UtfString s(UtfStringTestShape::WellFormedText().c_str());
        UtfStringTestShape::ExpectFirstByteRule(s, "well-formed");
        c.change(s);
        UtfStringTestShape::ExpectFirstByteRule(s, c.path);
    }
    // And back: a faulty text made well-formed again counts right.
    UtfString s(faulty.c_str());
    UtfStringTestShape::ExpectFirstByteRule(s, "faulty");
    s[0] = '\xC3';
    UtfStringTestShape::ExpectFirstByteRule(s, "mended through operator[]");
    s.replace(0, 1, UtfStringView("x\xC3\xA9"));
    UtfStringTestShape::ExpectFirstByteRule(s, "mended by replace");
}

TEST(UtfStringEdit, EraseByPositionAndAtIterator) {
    UtfString s("a\xC3\xA9"
                "b\xF0\x9F\x98\x80"
                "c");
    s.erase(1, 2);
    EXPECT_EQ(s, "a\xF0\x9F\x98\x80"
                 "c");
    s.erase(1);
    EXPECT_EQ(s, "a");
    s.erase(1, 5); // at the end: nothing to remove
    EXPECT_EQ(s, "a");
    EXPECT_THROW(s.erase(2, 1), std::out_of_range);
    EXPECT_EQ(s, "a");

    UtfString t("x\xE2\x82\xACy");
    char* next = t.erase(t.begin() + 1);
    EXPECT_EQ(t, "xy");
    EXPECT_EQ(*next, 'y');
    EXPECT_EQ(t.erase(t.end()), t.end());
    UtfString cut("x\xE2\x82"); // a character cut off by the end goes whole
    cut.erase(cut.begin() + 1);
    EXPECT_EQ(cut, "x");
}

TEST(UtfStringEdit, ReplaceCharacterRange) {
    UtfString s("a\xC3\xA9"
                "b");
    s.replace(1, 1, "xyz");
    EXPECT_EQ(s, "axyzb");
    s.replace(0, 99, "\xE2\x82\xAC");
    EXPECT_EQ(s, "\xE2\x82\xAC");
    s.replace(1, 0, "a text long enough to need the heap");
    EXPECT_EQ(s, "\xE2\x82\xAC"
                 "a text long enough to need the heap");
    // Replacing with a part of itself.
    UtfString self("0123456789abcdef");
    self.replace(0, 2, UtfStringView(self.data() + 10, 6));
    EXPECT_EQ(self, "abcdef23456789abcdef");
    EXPECT_THROW(self.replace(99, 1, "x"), std::out_of_range);
}

TEST(UtfStringEdit, AppendCodePointRepeats) {
    UtfString s("a");
    s.AppendCodePoint(0xE9, 3);
    EXPECT_EQ(s, "a\xC3\xA9\xC3\xA9\xC3\xA9");
    s.AppendCodePoint(0x1F600);
    EXPECT_EQ(s.GetCharacterCount(), 5u);
    EXPECT_EQ(s.substr(4), "\xF0\x9F\x98\x80");
    s.AppendCodePoint('x', 0);
    EXPECT_EQ(s.GetCharacterCount(), 5u);
}

TEST(UtfStringFormat, PrintfRules) {
    EXPECT_EQ(UtfString::Format("gui/hud/%s/%s_icon", UtfString("ammo"), UtfString("big")), "gui/hud/ammo/big_icon");
    EXPECT_EQ(UtfString::Format("%0.f", 2.5f), "2");
    EXPECT_EQ(UtfString::Format("%3.0f,%3.0f", 1.0f, 255.0f), "  1,255");
    EXPECT_EQ(UtfString::Format("template_%d", 7u), "template_7");
    EXPECT_EQ(UtfString::Format("%d", -42), "-42");
    EXPECT_EQ(UtfString::Format("%llu", 18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(UtfString::Format("no arguments"), "no arguments");
    const UtfString longText = UtfString::Format("%s-%s", UtfString(std::string(40, 'a').c_str()), UtfString("b"));
    EXPECT_EQ(longText.size(), 42u);
    EXPECT_EQ(longText.c_str()[42], '\0');
}

TEST(UtfStringFormat, FormatterErrorRaisesLengthError) {
    // A wide character that the C locale cannot encode makes the formatter fail.
    EXPECT_THROW(UtfString::FormatPrintf("%lc", static_cast<wint_t>(0x20AC)), std::length_error);
}

TEST(UtfStringViewDeath, InvalidViewsEndTheProcess) {
    const char* text = "abc";
    EXPECT_DEATH(UtfString(UtfStringView(nullptr, 2)), "");
    EXPECT_DEATH(UtfString(UtfStringView(text, UtfStringView::npos)), "");
    EXPECT_DEATH(UtfString("x").append(UtfStringView(nullptr, 1)), "");
    EXPECT_DEATH(UtfString("x").compare(UtfStringView(text, UtfStringView::npos)), "");
    EXPECT_DEATH((void)(UtfStringView(text) == UtfStringView(nullptr, 5)), "");
}

TEST(UtfStringView, LengthIsBytesAndNullWithZeroLengthIsValid) {
    EXPECT_EQ(UtfStringView("\xC3\xA9").size(), 2u);
    EXPECT_TRUE(UtfStringView(nullptr, 0).IsValid());
    EXPECT_FALSE(UtfStringView(nullptr, 1).IsValid());
    EXPECT_FALSE(UtfStringView("x", UtfStringView::npos).IsValid());
    const UtfString s("a\xC3\xA9");
    const UtfStringView view = s;
    EXPECT_EQ(view.data(), s.c_str());
    EXPECT_EQ(view.size(), 3u);
    EXPECT_TRUE(view == UtfStringView("a\xC3\xA9"));
    EXPECT_TRUE(view != UtfStringView("a"));
}

} // namespace
