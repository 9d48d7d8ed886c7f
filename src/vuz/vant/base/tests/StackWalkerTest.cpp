#include <gtest/gtest.h>

#include <string>

#include "vuz/vant/base/StackWalker.h"

namespace {

__attribute__((noinline)) std::string TraceFromHelperFunction() {
    Vant::StackWalker walker;
    walker.ShowCallstack();
    std::string text(walker.GetText().c_str());
    asm volatile(""); // keeps the call from becoming a tail call
    return text;
}

TEST(StackWalker, TraceOfTheCurrentThreadNamesTheCallers) {
    std::string trace = TraceFromHelperFunction();
    // Most recent first: the helper, then this test.
    std::string first = trace.substr(0, trace.find('\n'));
    EXPECT_EQ(first.rfind("StackWalkerTest.cpp:", 0), 0u) << trace;
    const std::string helperName = "::TraceFromHelperFunction";
    ASSERT_GT(first.size(), helperName.size()) << trace;
    EXPECT_EQ(first.substr(first.size() - helperName.size()), helperName) << trace;
    std::size_t helper = 0;
    std::size_t body = trace.find("StackWalker_TraceOfTheCurrentThreadNamesTheCallers_Test::TestBody");
    EXPECT_NE(body, std::string::npos) << trace;
    EXPECT_LT(helper, body);
    // The walker's own frames are not part of the trace.
    EXPECT_EQ(trace.find("ShowCallstack"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("boost::"), std::string::npos) << trace;
    EXPECT_EQ(trace.back(), '\n');
}

// Feeds frames to the entry output as the walk would.
class FeedWalker : public Vant::StackWalker {
public:
    std::string Feed(const char* file, const char* function, int line) {
        OnCallstackEntry(file, "module", function, line);
        return GetText().c_str();
    }
};

TEST(StackWalker, EntryLinesDropFoldersParametersAndReportingFrames) {
    struct Case {
        const char *file, *function;
        int line;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\src\\dir\\N.cpp", "F", 42, "N.cpp:42 - F\n"},
        {"/src/vuz/vant/base/Thing.cpp", "Vant::Thing::Run(int, char const*) const", 7,
         "Thing.cpp:7 - Vant::Thing::Run\n"},
        {"(filename not available)", "Play()", 0, "(filename not available):0 - Play\n"},
        {"(filename not available)", "(function-name not available)", 0,
         "(filename not available):0 - (function-name not available)\n"},
        {"a.cpp", "Foo()::{lambda()#1}::operator()() const", 3, "a.cpp:3 - Foo()::{lambda()#1}::operator()\n"},
        {"x.cpp", "Vant::Abort(char const*, char const*, bool)", 1, ""},
        {"x.cpp", "Vant::Assert(int, char const*, char const*, char const*)", 1, ""},
        {"x.cpp", "RaiseException(unsigned int, unsigned int, unsigned int, unsigned long const*)", 1, ""},
        {"x.cpp", "raise", 1, ""},
        {"x.cpp", "Vant::AbortHelper()", 1, "x.cpp:1 - Vant::AbortHelper\n"},
    };
    for (const Case& c : cases) {
        FeedWalker walker;
        EXPECT_EQ(walker.Feed(c.file, c.function, c.line), c.expected) << c.function;
    }
}

TEST(StackWalker, UnresolvableAddressesGetTheFallbackTexts) {
    FeedWalker walker;
    void* frames[] = {nullptr, reinterpret_cast<void*>(0x10)};
    walker.ShowCallstack(frames, 2);
    EXPECT_EQ(std::string(walker.GetText().c_str()), "(filename not available):0 - (function-name not available)\n");
}

} // namespace
