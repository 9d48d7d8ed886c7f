#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "vuz/vant/data/KvpParser.h"
#include "vuz/vant/data/tests/KvpTestSupport.h"

namespace {

using Vant::KvpParser;
using VantTest::MakeStream;
using VantTest::RecordingBuilder;

constexpr std::uint32_t kAll = KvpParser::kComments | KvpParser::kWholeStream;

struct ParseCase {
    const char* name;
    std::string input;
    std::uint32_t options;
    std::string expected;
};

std::string ParseAll(const std::string& input, std::uint32_t options, bool* ok = nullptr,
                     std::vector<KvpParser::Error>* errors = nullptr) {
    KvpParser parser(options);
    RecordingBuilder builder;
    auto stream = MakeStream(input);
    bool result = parser.Parse(stream, builder);
    if (ok)
        *ok = result;
    if (errors)
        errors->assign(parser.GetErrors().begin(), parser.GetErrors().end());
    return builder.text;
}

TEST(KvpParser, ReadsTheSyntax) {
    const ParseCase cases[] = {
        {"plain entries", "a 1\nb two words  \n", kAll, "[a|1][b|two words]"},
        {"inner blanks and tabs count", "connect A  out\tB in\n", kAll, "[connect|A  out\tB in]"},
        {"key without value", "a\nb\t\n", kAll, "[a|][b|]"},
        {"brace on the next line", "a\n{\n b 1\n}\n", kAll, "[a|]{[b|1]}"},
        {"brace after blank and comment lines", "a v\n\n// x\n{\n}\n", kAll, "[a|v]{}"},
        {"brace on the key line", "a v {\n}\n", kAll, "[a|v]{}"},
        {"one line blocks", "a{b 1}c 2", kAll, "[a|]{[b|1]}[c|2]"},
        {"nesting", "a { b { c 1 } }", kAll, "[a|]{[b|]{[c|1]}}"},
        {"quoted key and value", "\"a b\" \"c  d \"\n", kAll, "[a b|c  d ]"},
        {"empty quoted key", "\"\" v", kAll, "[|v]"},
        {"escapes in quotes", "k \"say \\\"hi\\\" \\\\ C:\\dir\"", kAll, "[k|say \"hi\" \\ C:\\dir]"},
        {"backslashes outside quotes are text", "k C:\\a\\\"b", kAll, "[k|C:\\a\\\"b]"},
        {"line break inside quotes", "k \"one\r\ntwo\"\nnext 1", kAll, "[k|one\r\ntwo][next|1]"},
        {"quote inside a word is text", "a\"b c\"d", kAll, "[a\"b|c\"d]"},
        {"comments", "a 1 // c\n// whole\nb \"x // y\"\nc/d e/f", kAll, "[a|1][b|x // y][c/d|e/f]"},
        {"comments off", "a http://x\n// b", KvpParser::kWholeStream, "[a|http://x][//|b]"},
        {"conditions", "#if win\na 1\n#else\na 2\n#endif\n#if !win\nb 1\n#else\nb 2\n#endif\n#if xbox\nc 1\n#endif",
         kAll, "[a|1][b|2]"},
        {"nested conditions", "#if pc\n #if xbox\nx {\n #else\ny 1\n #endif\n#endif // done", kAll, "[y|1]"},
        {"conditions around a brace", "a\n#if win\n{ b 1 }\n#else\n{ b 2 }\n#endif", kAll, "[a|]{[b|1]}"},
        {"hash words that are no directive", "#key 1\n#ifdef 2\na #if", kAll, "[#key|1][#ifdef|2][a|#if]"},
        {"line ends of every kind", "a 1\r\nb 2\rc 3\n", kAll, "[a|1][b|2][c|3]"},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "a 1",
         kAll, "[a|1]"},
        {"empty input", "", kAll, ""},
        {"only blanks and comments", " \t\n// x\n\r\n", kAll, ""},
        {"nul bytes are text", std::string("a\0b c\0", 6), kAll, std::string("[a\0b|c\0]", 8)},
        {"repeated keys keep their order", "k 1\nk 2\nj 3\nk 4", kAll, "[k|1][k|2][j|3][k|4]"},
    };
    for (const ParseCase& c : cases) {
        bool ok = false;
        EXPECT_EQ(ParseAll(c.input, c.options, &ok), c.expected) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

struct ErrorCase {
    const char* name;
    std::string input;
    std::string expected;
    std::uint32_t line;
    const char* error;
};

TEST(KvpParser, ReportsErrorsWithTheirLineAndKeepsWhatItRead) {
    const ErrorCase cases[] = {
        {"unclosed block", "a {\n b {\n c 1\n", "[a|]{[b|]{[c|1]}}", 2, "Syntax error: missing '}'"},
        {"stray brace", "a 1\n}\nb 2", "[a|1][b|2]", 2, "Syntax error: unexpected '}'"},
        {"brace without key", "{\n a 1\n}", "[|]{[a|1]}", 1, "Syntax error: '{' without a key"},
        {"second brace for one key", "a {\n}\n{\n}", "[a|]{}[|]{}", 3, "Syntax error: '{' without a key"},
        {"unterminated quote", "k \"abc\ndef", "[k|abc\ndef]", 1, "Syntax error: missing closing '\"'"},
        {"text after a quoted value", "k \"v\" junk\nb 1", "[k|v][b|1]", 1,
         "Syntax error: unexpected text after a quoted value"},
        {"lines inside quotes are counted", "a \"x\ny\"\n}\n", "[a|x\ny]", 3, "Syntax error: unexpected '}'"},
        {"crlf lines are counted once", "a 1\r\n\r\n}", "[a|1]", 3, "Syntax error: unexpected '}'"},
        {"cr lines are counted", "a 1\r\r}", "[a|1]", 3, "Syntax error: unexpected '}'"},
        {"if without endif", "x 0\n#if win\na 1", "[x|0][a|1]", 2, "Syntax error: missing '#endif'"},
        {"endif without if", "#endif\na 1", "[a|1]", 1, "Syntax error: '#endif' without '#if'"},
        {"else without if", "a 1\n#else", "[a|1]", 2, "Syntax error: '#else' without '#if'"},
        {"double else", "#if win\na 1\n#else\nb 1\n#else\nc 1\n#endif", "[a|1]", 5, "Syntax error: a second '#else'"},
        {"if without symbol", "#if\na 1\n#endif\nb 2", "[b|2]", 1, "Syntax error: '#if' without a symbol"},
        {"text after a directive", "#if win pc\na 1\n#endif", "[a|1]", 1,
         "Syntax error: unexpected text after a directive"},
    };
    for (const ErrorCase& c : cases) {
        bool ok = true;
        std::vector<KvpParser::Error> errors;
        EXPECT_EQ(ParseAll(c.input, kAll, &ok, &errors), c.expected) << c.name;
        EXPECT_FALSE(ok) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].line, c.line) << c.name;
        EXPECT_STREQ(errors[0].text.c_str(), c.error) << c.name;
    }
}

// Reads block after block the way definition files are read, with a bound on the calls.
std::vector<std::string> ReadBlocks(Vant::SeekableStream& stream, KvpParser& parser, bool* allOk = nullptr) {
    std::vector<std::string> blocks;
    std::int64_t size = stream.GetSize();
    bool ok = true;
    for (std::int64_t calls = 0; stream.Tell() < size; ++calls) {
        if (calls > size) {
            ADD_FAILURE() << "no progress at " << stream.Tell();
            break;
        }
        std::int64_t before = stream.Tell();
        RecordingBuilder builder;
        ok = parser.Parse(stream, builder) && ok;
        EXPECT_GT(stream.Tell(), before);
        blocks.push_back(builder.text);
    }
    if (allOk)
        *allOk = ok;
    return blocks;
}

TEST(KvpParser, OneBlockModeStopsAfterEachTopLevelBlockAndReachesTheEnd) {
    const std::string text = "name n // first\nA { x 1 }  // tail\nB\n{\n y 2\n}\n  // trailing\n\n";
    KvpParser parser(KvpParser::kComments);
    auto stream = MakeStream(text);
    RecordingBuilder first;
    EXPECT_TRUE(parser.Parse(stream, first));
    EXPECT_EQ(first.text, "[name|n][A|]{[x|1]}");
    EXPECT_EQ(stream.Tell(), static_cast<std::int64_t>(text.find('}') + 1));

    bool ok = false;
    auto rest = ReadBlocks(stream, parser, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rest, (std::vector<std::string>{"[B|]{[y|2]}", ""}));
}

TEST(KvpParser, OneBlockReadsCarryConditionsAndLinesAcrossCalls) {
    const std::string text = "#if win\nA { }\n#else\nA { x 1 }\n#endif\nB { }\n}";
    KvpParser parser(KvpParser::kComments);
    auto stream = MakeStream(text);
    bool ok = true;
    auto blocks = ReadBlocks(stream, parser, &ok);
    EXPECT_EQ(blocks, (std::vector<std::string>{"[A|]{}", "[B|]{}", ""}));
    EXPECT_FALSE(ok);
    ASSERT_EQ(parser.GetErrors().size(), 1u);
    EXPECT_EQ(parser.GetErrors()[0].line, 7u);
}

TEST(KvpParser, BufferedStreamsGiveTheSameResultAndPosition) {
    std::string text = "big\n{\n";
    for (int i = 0; i < 600; ++i)
        text += "entry_" + std::to_string(i) + " \"value // " + std::to_string(i) + "\"\r\n";
    text += "}\nnext { a b }\n";
    auto memory = MakeStream(text);
    KvpParser memoryParser(KvpParser::kComments);
    auto expected = ReadBlocks(memory, memoryParser);
    ASSERT_EQ(expected.size(), 3u);
    for (std::int64_t step : {1, 2, 3, 7, 4096}) {
        VantTest::TrickleStream trickle(text, step);
        KvpParser parser(KvpParser::kComments);
        EXPECT_EQ(ReadBlocks(trickle, parser), expected) << step;
    }
}

// Text in memory is searched 16 bytes at a time for the byte that ends a key or a value; a stream
// that hands out one byte per read is searched byte by byte. Keys and values of every length,
// ended by every kind of stop, must read the same both ways.
TEST(KvpParser, KeysAndValuesEndAtEveryStopWhateverTheirLength) {
    const std::string stops[] = {" more", "\t more", "\n",     "\r\n",  "{ a 1 }\n",
                                 "}\n",   " // c\n", "/x y\n", "//c\n", "\"q\"\n"};
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string word;
        for (std::size_t i = 0; i < length; ++i)
            word += i % 7 == 3 ? std::string("\xC3\xA9") : std::string(1, static_cast<char>('a' + i % 26));
        for (const std::string& stop : stops) {
            const std::string text =
                "k" + word + stop + "value " + word + stop + "x" + word + " " + std::string(40, 'z') + "\n";
            bool memoryOk = false;
            const std::string fromMemory = ParseAll(text, kAll, &memoryOk);
            VantTest::TrickleStream trickle(text, 1);
            KvpParser parser(kAll);
            RecordingBuilder builder;
            const bool trickleOk = parser.Parse(trickle, builder);
            ASSERT_EQ(fromMemory, builder.text) << "length " << length << ", stop " << stop;
            ASSERT_EQ(memoryOk, trickleOk) << "length " << length << ", stop " << stop;
        }
    }
    // A spot check of the reading itself.
    EXPECT_EQ(ParseAll("key_of_twenty_bytes_ value with/slash and more than sixteen // c\nnext 1\n", kAll),
              "[key_of_twenty_bytes_|value with/slash and more than sixteen][next|1]");
}

TEST(KvpParser, DeepNestingIsCappedWithoutRecursion) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "a{";
    std::vector<KvpParser::Error> errors;
    bool ok = true;
    std::string built = ParseAll(text, kAll, &ok, &errors);
    EXPECT_FALSE(ok);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "Syntax error: blocks nested too deep");
    EXPECT_EQ(errors[1].text, "Syntax error: missing '}'");
    // Every open block the builder saw is closed again.
    EXPECT_EQ(std::count(built.begin(), built.end(), '{'), static_cast<long>(KvpParser::kMaxDepth));
    EXPECT_EQ(std::count(built.begin(), built.end(), '}'), static_cast<long>(KvpParser::kMaxDepth));
}

TEST(KvpParser, JunkNeverStallsOrLeavesBlocksOpen) {
    std::mt19937 random(1234);
    const char alphabet[] = "{}\"\\/#\r\n \tab!";
    for (int round = 0; round < 400; ++round) {
        std::string text(random() % 200, '\0');
        for (char& c : text)
            c = round % 2 ? static_cast<char>(random()) : alphabet[random() % (sizeof(alphabet) - 1)];
        for (std::uint32_t options : {0u, KvpParser::kComments, KvpParser::kWholeStream, kAll}) {
            auto stream = MakeStream(text);
            KvpParser parser(options);
            std::int64_t size = stream.GetSize();
            for (std::int64_t calls = 0; stream.Tell() < size; ++calls) {
                ASSERT_LE(calls, size) << round;
                std::int64_t before = stream.Tell();
                RecordingBuilder builder;
                parser.Parse(stream, builder);
                ASSERT_GT(stream.Tell(), before) << round;
                EXPECT_EQ(builder.opened, builder.closed);
                for (const KvpParser::Error& error : parser.GetErrors())
                    EXPECT_EQ(error.text.CompareRange(0, 14, "Syntax error: ", 14), 0);
            }
        }
    }
}

} // namespace
