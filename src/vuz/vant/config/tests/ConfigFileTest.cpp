#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/config/ConfigConsole.h"
#include "vuz/vant/config/tests/ConfigTestSupport.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs StoredPairs(const Vant::Config& config) {
    Pairs pairs;
    for (const auto& entry : config.GetValues())
        pairs.emplace_back(Std(entry.first), Std(entry.second.GetValue()));
    return pairs;
}

struct BindCapture {
    BindCapture() {
        Vant::SetConfigBindHandler([this](Vant::UtfStringView key, Vant::UtfStringView command) {
            binds.emplace_back(std::string(key.data(), key.size()), std::string(command.data(), command.size()));
        });
    }
    ~BindCapture() { Vant::SetConfigBindHandler(nullptr); }
    Pairs binds;
};

struct FormatCase {
    const char* name;
    std::string text;
    Pairs values;
    Pairs binds;
    std::vector<std::string> warnings;
};

std::vector<std::string> WarningLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.find("Invalid config entry") != std::string::npos)
            lines.push_back(line.substr(line.find("[WARNING]")));
        start = end + 1;
    }
    return lines;
}

TEST(ConfigFile, ReadsCommandLines) {
    const FormatCase cases[] = {
        {"plain set", "set a 1\nset b two\n", {{"a", "1"}, {"b", "two"}}, {}, {}},
        {"later set replaces", "set a 1\nset a 2", {{"a", "2"}}, {}, {}},
        {"quotes keep blanks", "set title \"hello  world\"\n", {{"title", "hello  world"}}, {}, {}},
        {"tabs separate", "set\ta\t\t5", {{"a", "5"}}, {}, {}},
        {"unterminated quote takes the rest", "set t \"a b c", {{"t", "a b c"}}, {}, {}},
        {"text after a closing quote is the next token", "set \"a\"b c", {{"a", "b"}}, {}, {}},
        {"a quote inside a token is kept", "set t a\"b", {{"t", "a\"b"}}, {}, {}},
        {"empty quoted value is a value", "set a 1\nset a \"\"", {{"a", ""}}, {}, {}},
        {"tokens after the third are ignored", "set a 1 // note\nset b 2 3", {{"a", "1"}, {"b", "2"}}, {}, {}},
        {"short command lines are skipped", "set a\nset\nbind k\n", {}, {}, {}},
        {"comments", "// set a 1\n//x\nset b 2", {{"b", "2"}}, {}, {}},
        {"blank lines", "\n\n   \n\t\nset a 1\n", {{"a", "1"}}, {}, {}},
        {"CRLF and lone CR", "set a 1\r\nset b 2\rset c 3\r\n", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {}, {}},
        {"byte order mark", "\xEF\xBB\xBFset a 1", {{"a", "1"}}, {}, {}},
        {"commands are case-sensitive", "SET a 1", {}, {}, {"[WARNING] Invalid config entry: `SET a 1` on line: 1"}},
        {"bind", "bind KEY_F1 \"toggle show_states\"", {}, {{"KEY_F1", "toggle show_states"}}, {}},
        {"invalid lines count non-empty lines",
         "set a 1\r\n\r\nhello there\r\n  // indented\r\nset b 2",
         {{"a", "1"}, {"b", "2"}},
         {},
         {"[WARNING] Invalid config entry: `hello there` on line: 2",
          "[WARNING] Invalid config entry: `  // indented` on line: 3"}},
        {"an empty name changes nothing", "set \"\" 1", {}, {}, {}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        BindCapture capture;
        Vant::Config config;
        Vant::MemoryStream stream;
        stream.Write(c.text.data(), static_cast<std::int64_t>(c.text.size()));
        stream.Seek(0, 0);
        testing::internal::CaptureStdout();
        config.Load(stream);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(StoredPairs(config), c.values);
        EXPECT_EQ(capture.binds, c.binds);
        EXPECT_EQ(WarningLines(output), c.warnings);
    }
}

TEST(ConfigFile, ReadsFromTheStreamPosition) {
    Vant::Config config;
    Vant::MemoryStream stream;
    const std::string text = "set a 1\nset b 2\n";
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    stream.Seek(8, 0);
    config.Load(stream);
    EXPECT_EQ(StoredPairs(config), (Pairs{{"b", "2"}}));
}

TEST(ConfigFileDeathTest, BindWithoutConsoleEndsTheProcess) {
    Vant::SetConfigBindHandler(nullptr);
    EXPECT_DEATH(
        {
            Vant::Config config;
            config.LoadText("bind KEY_A quit");
        },
        "it != m_singletons.end\\(\\)");
}

} // namespace
