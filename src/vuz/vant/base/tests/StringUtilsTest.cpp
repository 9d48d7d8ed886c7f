#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vuz/vant/base/StringUtils.h"

namespace {

using Vant::UtfString;
using Vant::UtfStringView;
namespace StringUtils = Vant::StringUtils;
constexpr auto npos = UtfString::npos;

struct SplitCase {
    const char* text;
    const char* delimiters;
    bool skipEmpty;
    const char* quotes;
    std::vector<std::string> tokens;
};

const SplitCase kSplitCases[] = {
    {",a,,b,", ",", false, "", {"", "a", "", "b", ""}},
    {",a,,b,", ",", true, "", {"a", "b"}},
    {"", ",", false, "", {}},
    {"", ",", true, "", {}},
    {",", ",", false, "", {"", ""}},
    {"abc", ",", false, "", {"abc"}},
    {"a;b,c", ",;", false, "", {"a", "b", "c"}},
    {"  a  b ", " ", true, "", {"a", "b"}},
    {"x \"a b\" y", " ", true, "\"", {"x", "a b", "y"}},
    {"x \"a b y", " ", true, "\"", {"x", "a b y"}}, // no closing quote: the rest
    {"x \"\" y", " ", true, "\"", {"x", "y"}},      // empty quotes give no token
    {"x \"", " ", true, "\"", {"x"}},
    {"\"a,b\",c", ",", false, "\"", {"a,b", "", "c"}}, // a delimiter after the closing quote
    {"\"a,b\"c", ",", false, "\"", {"a,b", "c"}},      // the text after it begins the next token
    {"\"\",c", ",", false, "\"", {"", "", "c"}},
    {"a,\"b", ",", false, "\"", {"a", "b"}},
    {"a,\"", ",", false, "\"", {"a"}},
    {"a\"b\",c", ",", false, "\"", {"a\"b\"", "c"}}, // quotes inside a token are plain characters
    {"'a b' \"c d\"", " ", true, "'\"", {"a b", "c d"}},
    {"'a\" b' c", " ", true, "'\"", {"a\" b", "c"}}, // only the same quote closes
};

TEST(StringUtilsSplit, TokenTable) {
    for (const SplitCase& c : kSplitCases) {
        std::vector<UtfString> out;
        StringUtils::Split(out, c.text, c.delimiters, c.skipEmpty, c.quotes);
        ASSERT_EQ(out.size(), c.tokens.size()) << "'" << c.text << "' skip=" << c.skipEmpty;
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(std::string(out[i].c_str()), c.tokens[i]) << "'" << c.text << "' token " << i;
    }
}

TEST(StringUtilsSplit, ViewsFollowTheSameTable) {
    for (const SplitCase& c : kSplitCases) {
        std::vector<UtfStringView> out;
        const UtfStringView text(c.text);
        StringUtils::SplitToViews(out, text, c.delimiters, c.skipEmpty, c.quotes);
        ASSERT_EQ(out.size(), c.tokens.size()) << "'" << c.text << "' skip=" << c.skipEmpty;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(std::string(out[i].data(), out[i].size()), c.tokens[i]) << "'" << c.text << "' token " << i;
            if (out[i].data() != nullptr) {
                EXPECT_GE(out[i].data(), text.begin());
                EXPECT_LE(out[i].end(), text.end());
            }
        }
    }
}

TEST(StringUtilsSplit, AppendsToWhatIsAlreadyThere) {
    std::vector<UtfString> out{UtfString("kept")};
    StringUtils::Split(out, "a b", " ", false);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], "kept");
    EXPECT_EQ(out[2], "b");
}

TEST(StringUtilsSplit, DelimitersAreCharactersForStringsAndBytesForViews) {
    const char* text = "a\xC3\xA9"
                       "b\xC3\xA8"
                       "c"; // a, e-acute, b, e-grave, c
    std::vector<UtfString> strings;
    StringUtils::Split(strings, text, "\xC3\xA9", false);
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0], "a");
    EXPECT_EQ(strings[1], "b\xC3\xA8"
                          "c");

    // On bytes the set is {C3, A9}: every byte of both characters separates.
    std::vector<UtfStringView> views;
    StringUtils::SplitToViews(views, text, "\xC3\xA9", false);
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[1], UtfStringView(""));
    EXPECT_EQ(views[2], UtfStringView("b"));
    EXPECT_EQ(views[3], UtfStringView("\xA8"
                                      "c"));
}

TEST(StringUtilsSplit, TrailingDelimiterTokenOfViewsIsNull) {
    std::vector<UtfStringView> views;
    StringUtils::SplitToViews(views, "a,", ",", false);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[1].data(), nullptr);
    EXPECT_EQ(views[1].size(), 0u);
}

TEST(StringUtilsSplit, CommandLine) {
    std::vector<UtfString> args;
    StringUtils::Split(args, "game.exe  -map \"My Map\" -seed 7 \"\"", " ", true, "\"");
    const char* expected[] = {"game.exe", "-map", "My Map", "-seed", "7"};
    ASSERT_EQ(args.size(), std::size(expected));
    for (std::size_t i = 0; i < args.size(); ++i)
        EXPECT_EQ(args[i], expected[i]);
}

TEST(StringUtilsFindFirstOf, CodePointTable) {
    struct Case {
        const char* text;
        const char* set;
        bool notOf;
        std::size_t expected;
    };
    const Case cases[] = {
        {"abc", "c", false, 2},
        {"abc", "xyz", false, npos},
        {"", "a", false, npos},
        {"", "a", true, npos},
        {"aab", "a", true, 2},
        {"aaa", "a", true, npos},
        {"\xC3\xA9"
         "x\xE2\x82\xAC",
         "\xE2\x82\xAC", false, 2},
        {"\xC3\xA8\xC3\xA9", "\xC3\xA9", false, 1}, // the shared lead byte is no match
        {"\xC3\xA9\xC3\xA9"
         "b",
         "\xC3\xA9", true, 2},
        {"\x80z", "\x80", false, 0}, // a stray byte is its own value
    };
    for (const Case& c : cases) {
        const std::string text(c.text), set(c.set);
        EXPECT_EQ(StringUtils::FindFirstOf(text.data(), text.data() + text.size(), set.data(), set.data() + set.size(),
                                           c.notOf),
                  c.expected)
            << c.text << " / " << c.set;
    }
    // The set also ends at a zero byte.
    const char set[] = {'x', '\0', 'a'};
    const std::string text = "ab";
    EXPECT_EQ(StringUtils::FindFirstOf(text.data(), text.data() + 2, set, set + 3, false), npos);
}

TEST(StringUtilsReplaceAll, Table) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9", "x", "xxx"},
        {"crash.dmp", ".dmp", ".nv-gpudmp", "crash.nv-gpudmp"},
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"abc", "", "y", "abc"}, // an empty pattern matches nothing
        {"a-b-c", "-", "", "abc"},
        {"aXbXc", "X", "\xE2\x82\xAC",
         "a\xE2\x82\xAC"
         "b\xE2\x82\xAC"
         "c"},
        {"abab", "ab", "abab", "abababab"}, // the replacement is not searched again
    };
    for (const Case& c : cases) {
        const UtfString result = StringUtils::ReplaceAll(c.text, c.from, c.to);
        EXPECT_EQ(result, c.expected) << c.text << " / " << c.from;
        EXPECT_EQ(result.GetAllocator(), Vant::GetAllocatorCore());
    }
    const UtfString source("x.y");
    EXPECT_EQ(StringUtils::ReplaceAll(source, ".", "/"), "x/y");
    EXPECT_EQ(source, "x.y");
}

TEST(StringUtilsParseUInt, LeadingDigitsOr0) {
    struct Case {
        const char* text;
        std::uint32_t value;
        bool ok;
    };
    const Case cases[] = {
        {"4294967295", 4294967295u, true},
        {"4294967296", 0, false},
        {"42949672950", 0, false},
        {"99999999999999999999", 0, false},
        {"12abc", 12, true},
        {"abc", 0, false},
        {"", 0, false},
        {"+5", 0, false},
        {" 5", 0, false},
        {"-5", 0, false},
        {"007", 7, true},
        {"0", 0, true},
        {"429496729", 429496729u, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::ParseUInt(UtfString(c.text)), c.value) << c.text;
        std::uint32_t value = 123;
        EXPECT_EQ(StringUtils::ParseUInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(StringUtilsDeath, InvalidViewsEndTheProcess) {
    const char* text = "abc";
    EXPECT_DEATH(StringUtils::ReplaceAll(UtfStringView(nullptr, 3), "a", "b"), "");
    EXPECT_DEATH(StringUtils::ReplaceAll(text, UtfStringView(text, UtfStringView::npos), "b"), "");
    std::vector<UtfStringView> views;
    EXPECT_DEATH(StringUtils::SplitToViews(views, UtfStringView(text, UtfStringView::npos), ",", false), "");
    std::vector<UtfString> strings;
    EXPECT_DEATH(StringUtils::Split(strings, text, UtfStringView(nullptr, 1), false), "");
    EXPECT_DEATH(StringUtils::ParseUInt(UtfStringView(nullptr, 2)), "");
}

} // namespace
