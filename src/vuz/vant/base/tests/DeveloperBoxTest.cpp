#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "vuz/vant/base/DeveloperBox.h"
#include "vuz/vant/base/DeveloperBoxApplication.h"
#include "vuz/vant/base/DeveloperBoxContext.h"
#include "vuz/vant/base/DeveloperBoxPresenter.h"
#include "vuz/vant/base/NonInteractiveDeveloperBoxPresenter.h"
#include "vuz/vant/base/ScriptNameStack.h"
#include "vuz/vant/base/StringHash.h"

namespace {

using namespace Vant;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "every line ends with a line break";
    return lines;
}

// Answers with a chosen button and keeps what it was shown.
class RecordingPresenter : public DeveloperBoxPresenter {
public:
    int Present(const DeveloperBoxReport& report) override {
        reports.push_back(report);
        if (onPresent)
            onPresent();
        return answer;
    }
    std::vector<DeveloperBoxReport> reports;
    int answer = DeveloperBoxButton_Ok;
    std::function<void()> onPresent;
};

class DeveloperBoxTest : public ::testing::Test {
protected:
    void SetUp() override { SetDeveloperBoxPresenter(&presenter); }
    void TearDown() override {
        SetDeveloperBoxPresenter(nullptr);
        SetDeveloperBoxApplication(nullptr);
        SetDeveloperBoxAnswer(nullptr);
    }
    RecordingPresenter presenter;
};

TEST(DeveloperBoxText, LongLinesAreWrappedAt110) {
    const std::string line(250, 'x');
    const auto lines = Lines(DeveloperBox::PrepareText(("a\r\n" + line + "\n\nb").c_str(), {}));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1].size(), 110u);
    EXPECT_EQ(lines[2].size(), 110u);
    EXPECT_EQ(lines[3].size(), 30u);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "b");
    EXPECT_EQ(DeveloperBox::PrepareText("", {}), "");
    EXPECT_EQ(DeveloperBox::PrepareText(nullptr, {}), "");
}

TEST(DeveloperBoxText, LuaFramesNameRunningScriptsInnermostFirst) {
    const std::uint32_t outer = StringHash::FromCString("scripts/outer.lua").GetHash();
    const std::uint32_t middle = StringHash::FromCString("scripts/middle.lua").GetHash();
    const std::uint32_t inner = StringHash::FromCString("scripts/inner.lua").GetHash();
    const char* trace = "a.cpp:1 - f\nlj_vm.S:0 - lj_BC_FUNCC\nb.cpp:2 - g\nlj_vm.S:0 - lj_BC_FUNCC\nc.cpp:3 - h";
    const auto lines = Lines(DeveloperBox::PrepareText(trace, {outer, middle, inner}));
    EXPECT_EQ(lines, (std::vector<std::string>{"a.cpp:1 - f", "LUA SCRIPT: `scripts/inner.lua`", "b.cpp:2 - g",
                                               "LUA SCRIPT: `scripts/middle.lua`", "c.cpp:3 - h"}));
    // More native frames than scripts: the rest stay as they are.
    EXPECT_EQ(Lines(DeveloperBox::PrepareText(trace, {outer}))[3], "lj_vm.S:0 - lj_BC_FUNCC");
}

TEST(DeveloperBoxText, TraceRowsButtonsAndResults) {
    auto lines = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "line\n";
        return text;
    };
    EXPECT_EQ(DeveloperBox::TraceRows(lines(5)), 20);
    EXPECT_EQ(DeveloperBox::TraceRows(lines(24)), 27);
    EXPECT_EQ(DeveloperBox::TraceRows(lines(100)), 30);

    using B = std::vector<int>;
    EXPECT_EQ(DeveloperBox::ButtonsFor(0, true), B{DeveloperBoxButton_Ok});
    EXPECT_EQ(DeveloperBox::ButtonsFor(1, true), B{DeveloperBoxButton_Abort});
    EXPECT_EQ(DeveloperBox::ButtonsFor(2, false), (B{203, 202, 201, 205}));
    EXPECT_EQ(DeveloperBox::ButtonsFor(2, true), (B{203, 202, 201, 204, 205}));

    const std::pair<int, int> results[] = {{201, 2}, {202, 2}, {203, 2}, {204, 0}, {205, 1}, {206, 2}, {0, 2}, {-1, 2}};
    for (const auto& [button, result] : results)
        EXPECT_EQ(DeveloperBox::ResultFor(button), result) << button;
}

TEST_F(DeveloperBoxTest, InformationShowsMessageAndOk) {
    EXPECT_EQ(ShowDeveloperBox(0, "mission missing", nullptr, nullptr), 2);
    ASSERT_EQ(presenter.reports.size(), 1u);
    const auto& report = presenter.reports[0];
    EXPECT_EQ(report.kind, 0);
    EXPECT_EQ(report.message, "mission missing\n");
    EXPECT_EQ(report.detail, "");
    EXPECT_EQ(report.location, "");
    EXPECT_EQ(report.buttons, std::vector<int>{DeveloperBoxButton_Ok});
    EXPECT_EQ(report.title, "");

    presenter.answer = DeveloperBoxButton_Abort;
    EXPECT_EQ(ShowDeveloperBox(1, "fatal", "a.cpp:1 - f", "vuz/x:1"), 1);
    presenter.answer = DeveloperBoxButton_Break;
    EXPECT_EQ(ShowDeveloperBox(2, "assert", nullptr, "vuz/x:2"), 0);
    presenter.answer = 0; // closed
    EXPECT_EQ(ShowDeveloperBox(1, "fatal", nullptr, nullptr), 2);
}

TEST_F(DeveloperBoxTest, IgnoreCountsSkipLaterAssertionsAtTheirLocation) {
    const char* location = "vuz/test/IgnoreFive:11";
    std::uint32_t hash = 0;
    StringHash::CalcHashCString(location, hash);

    presenter.answer = DeveloperBoxButton_IgnoreFive;
    EXPECT_EQ(ShowDeveloperBox(2, "five", nullptr, location), 2);
    EXPECT_EQ(DeveloperBoxContext::GetInstance()->GetIgnoreCount(hash), 4);
    presenter.answer = DeveloperBoxButton_IgnoreOnce;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ShowDeveloperBox(2, "five", nullptr, location), 2);
    EXPECT_EQ(presenter.reports.size(), 1u) << "the next four are ignored";
    ShowDeveloperBox(2, "five", nullptr, location);
    EXPECT_EQ(presenter.reports.size(), 2u) << "the sixth is shown again";
    // Another location is not affected.
    ShowDeveloperBox(2, "other", nullptr, "vuz/test/Other:1");
    EXPECT_EQ(presenter.reports.size(), 3u);

    const char* always = "vuz/test/IgnoreAll:3";
    presenter.answer = DeveloperBoxButton_IgnoreAll;
    ShowDeveloperBox(2, "all", nullptr, always);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(ShowDeveloperBox(2, "all", nullptr, always), 2);
    EXPECT_EQ(presenter.reports.size(), 4u);

    // "Ignore all" on a box without a location records nothing.
    ShowDeveloperBox(2, "nowhere", nullptr, "");
    EXPECT_EQ(DeveloperBoxContext::GetInstance()->GetIgnoreCount(StringHash::kOffsetBasis), 0);
    ShowDeveloperBox(2, "nowhere", nullptr, nullptr);
    EXPECT_EQ(presenter.reports.size(), 6u);
}

TEST_F(DeveloperBoxTest, ThirdNestedBoxIsRefused) {
    std::vector<int> nested;
    presenter.onPresent = [&] {
        if (nested.size() < 2)
            nested.push_back(ShowDeveloperBox(0, "nested", nullptr, nullptr));
    };
    EXPECT_EQ(ShowDeveloperBox(0, "outer", nullptr, nullptr), 2);
    // Outer and second are shown; the third (asked from inside the second) is refused with 1.
    EXPECT_EQ(presenter.reports.size(), 2u);
    EXPECT_EQ(nested, (std::vector<int>{1, 2}));
    presenter.onPresent = nullptr;
    EXPECT_EQ(ShowDeveloperBox(0, "later", nullptr, nullptr), 2);
    EXPECT_EQ(presenter.reports.size(), 3u);
}

TEST_F(DeveloperBoxTest, ApplicationTitlesTheBoxAndLeavesFullScreen) {
    struct App : DeveloperBoxApplication {
        const char* GetName() override { return "Marrowlance"; }
        bool IsExclusiveFullScreen() override { return fullScreen; }
        void ForceMinimise() override { ++minimised; }
        bool fullScreen = false;
        int minimised = 0;
    } app;
    SetDeveloperBoxApplication(&app);
    ShowDeveloperBox(0, "windowed", nullptr, nullptr);
    EXPECT_EQ(app.minimised, 0);
    app.fullScreen = true;
    ShowDeveloperBox(0, "full screen", nullptr, nullptr);
    EXPECT_EQ(app.minimised, 1);
    EXPECT_EQ(presenter.reports.back().title, "Marrowlance");
}

TEST_F(DeveloperBoxTest, ScriptStackOfTheCallingThreadNamesLuaFrames) {
    const std::uint32_t script = StringHash::FromCString("scripts/wave.lua").GetHash();
    ScriptNameStack::Scope running(script);
    ShowDeveloperBox(1, "error", "x.cpp:1 - f\nlj_vm.S:0 - lj_BC_FUNCC", nullptr);
    EXPECT_EQ(presenter.reports.back().detail, "x.cpp:1 - f\nLUA SCRIPT: `scripts/wave.lua`\n");
    EXPECT_EQ(ScriptNameStack::Copy(), std::vector<std::uint32_t>{script}) << "the stack is only read";
}

TEST(ScriptNameStack, BelongsToItsThread) {
    ScriptNameStack::Push(1);
    ScriptNameStack::Push(2);
    std::vector<std::uint32_t> other{9};
    std::thread([&] { other = ScriptNameStack::Copy(); }).join();
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(ScriptNameStack::Copy(), (std::vector<std::uint32_t>{1, 2}));
    ScriptNameStack::Pop();
    ScriptNameStack::Pop();
    ScriptNameStack::Pop(); // empty: nothing happens
    EXPECT_TRUE(ScriptNameStack::Copy().empty());
}

TEST_F(DeveloperBoxTest, NonInteractiveAnswersFromTheSetting) {
    NonInteractiveDeveloperBoxPresenter quiet;
    SetDeveloperBoxPresenter(&quiet);
    // Defaults: fatal errors abort, the rest continue.
    EXPECT_EQ(ShowDeveloperBox(1, "fatal", nullptr, nullptr), 1);
    EXPECT_EQ(ShowDeveloperBox(0, "info", nullptr, nullptr), 2);
    EXPECT_EQ(ShowDeveloperBox(2, "assert", nullptr, "vuz/test/Quiet:1"), 2);

    SetDeveloperBoxAnswer("abort");
    EXPECT_EQ(GetDeveloperBoxAnswer(), "abort");
    EXPECT_EQ(ShowDeveloperBox(2, "assert", nullptr, "vuz/test/Quiet:2"), 1);
    EXPECT_EQ(ShowDeveloperBox(0, "info", nullptr, nullptr), 2) << "an information box has only Ok";
    SetDeveloperBoxAnswer("continue");
    EXPECT_EQ(ShowDeveloperBox(1, "fatal", nullptr, nullptr), 2);
    SetDeveloperBoxAnswer("");
    EXPECT_EQ(GetDeveloperBoxAnswer(), "");
}

} // namespace
