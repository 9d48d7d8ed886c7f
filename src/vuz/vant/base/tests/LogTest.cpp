#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/win32/DebugApi.h"
#include "vuz/vant/base/DebugSettings.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/LocalClock.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/base/UserFolder.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"

namespace {

char g_folder[512];
int g_hours = 9, g_minutes = 5, g_seconds = 3;

const char* TestFolder() { return g_folder; }

void TestClock(int& hours, int& minutes, int& seconds) {
    hours = g_hours;
    minutes = g_minutes;
    seconds = g_seconds;
}

// Pins the clock and puts the log file in a fresh folder; the file is reopened by the next line.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        UseFolder(MakeTestFolder());
        Vant::SetLocalClockSource(TestClock);
        g_hours = 9, g_minutes = 5, g_seconds = 3;
    }
    void TearDown() override {
        Vant::GetLogFile().Close();
        Vant::SetUserFolderProvider(nullptr);
        Vant::SetLocalClockSource(nullptr);
        Vant::SetShowCrashDialog(true);
    }
    void UseFolder(const std::string& folder) {
        std::snprintf(g_folder, sizeof(g_folder), "%s", folder.c_str());
        Vant::GetLogFile().Close();
        Vant::SetUserFolderProvider(TestFolder);
    }
    std::string LogPath() const { return std::string(g_folder) + "/vant_logs.txt"; }
    std::string FileText() {
        Vant::GetLogFile().Flush();
        return ReadWholeFile(LogPath());
    }
};

TEST_F(LogFile, LineFormsReachStandardOutputAndTheFileAlike) {
    ::testing::internal::CaptureStdout();
    Vant::Log("hello", "vuz/vant/base/Thing:12");
    g_hours = 23, g_minutes = 59, g_seconds = 59;
    Vant::Log("forwarded");
    Vant::Log(nullptr, nullptr);
    std::string out = ::testing::internal::GetCapturedStdout();
    const char* expected = "09:05:03: vuz/vant/base/Thing:12 - hello\n"
                           "23:59:59: forwarded\n"
                           "23:59:59:  - \n";
    EXPECT_EQ(out, expected);
    EXPECT_EQ(FileText(), expected);
}

TEST_F(LogFile, FirstLineOfARunTruncatesTheFileAndLaterLinesAppend) {
    {
        std::FILE* old = std::fopen(LogPath().c_str(), "wb");
        ASSERT_NE(old, nullptr);
        std::fputs("previous run\n", old);
        std::fclose(old);
    }
    ::testing::internal::CaptureStdout();
    Vant::Log("one", "here");
    Vant::Log("two", "here", true);
    ::testing::internal::GetCapturedStdout();
    // Flushed by the second line: readable without touching the log's own handle.
    EXPECT_EQ(ReadWholeFile(LogPath()), "09:05:03: here - one\n09:05:03: here - two\n");
}

TEST_F(LogFile, UnwritableFolderReportsAfterEveryLine) {
    UseFolder(std::string(g_folder) + "/missing/folder");
    ::testing::internal::CaptureStdout();
    Vant::Log("first", "here");
    Vant::Log("second");
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "09:05:03: here - first\nCannot create log file09:05:03: second\nCannot create log file");
    EXPECT_FALSE(FileExists(LogPath()));
    EXPECT_FALSE(Vant::GetLogFile().IsOpen());
}

TEST_F(LogFile, LongLinesAreWrittenWhole) {
    std::string text(6000, 'x');
    for (std::size_t i = 0; i < text.size(); i += 100)
        text[i] = static_cast<char>('a' + (i / 100) % 26);
    ::testing::internal::CaptureStdout();
    Vant::Log(text.c_str(), "here");
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string expected = "09:05:03: here - " + text + "\n";
    EXPECT_EQ(out, expected);
    EXPECT_EQ(FileText(), expected);
}

TEST_F(LogFile, AbortLogsFlushesAndRaisesTheNoncontinuableException) {
    Vant::SetShowCrashDialog(false);
    EXPECT_EXIT(
        {
            // The child reports the raised code from its SIGABRT handler; standard output goes
            // to standard error so the line can be matched.
            ::dup2(2, 1);
            std::signal(SIGABRT, [](int) {
                std::fprintf(stderr, "raised %08X\n", Win32Layer::GetLastRaisedExceptionCode());
                std::_Exit(3);
            });
            Vant::Abort("boom", "vuz/vant/base/Here:7", true);
        },
        ::testing::ExitedWithCode(3), "09:05:03: vuz/vant/base/Here:7 - VANT_ABORT\\( boom \\)\nraised C0000025");
    // The line reached the file before the process died.
    EXPECT_EQ(ReadWholeFile(LogPath()), "09:05:03: vuz/vant/base/Here:7 - VANT_ABORT( boom )\n");
}

TEST_F(LogFile, AbortEndsTheProcessEvenWhenAHandlerReturns) {
    EXPECT_EXIT(
        {
            ::dup2(2, 1);
            std::signal(SIGABRT, [](int) {});
            Vant::Abort(nullptr, nullptr, false);
        },
        ::testing::KilledBySignal(SIGABRT), "09:05:03:  - VANT_ABORT\\(  \\)");
}

TEST_F(LogFile, AbortWithTheDialogShowsMessageAndTraceFromTheCaller) {
    // The box shows the bare message, the location and a trace whose first line is the caller:
    // the abort's own frame is left out.
    EXPECT_DEATH(Vant::Abort("broken invariant", "vuz/vant/base/Here:9", true),
                 "broken invariant\n  at vuz/vant/base/Here:9\nLogTest.cpp:[0-9]+ - [^\n]*"
                 "LogFile_AbortWithTheDialog");
    EXPECT_NE(ReadWholeFile(LogPath()).find("VANT_ABORT( broken invariant )"), std::string::npos);
}

TEST(Assert, ReturnsTheBoxAnswerWithoutEnding) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Vant::Assert(0, "note", nullptr, nullptr), 2);
    EXPECT_EQ(Vant::Assert(2, "x > 0", "detail", "vuz/vant/base/Here:3"), 2);
    EXPECT_EQ(Vant::Assert(1, "bad", nullptr, nullptr), 1);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("x > 0"), std::string::npos);
}

TEST(DebugSettings, DialogSettingsAreFoundByName) {
    std::uint32_t count = 0;
    Vant::CoreBoolSetting* all = Vant::GetCoreBoolSettings(count);
    ASSERT_EQ(count, 2u);
    for (const char* name : {"show_assert_dialog", "show_crash_dialog"}) {
        Vant::CoreBoolSetting* setting = Vant::FindCoreBoolSetting(name);
        ASSERT_NE(setting, nullptr) << name;
        EXPECT_GE(setting, all);
        EXPECT_LT(setting, all + count);
        EXPECT_EQ(setting->flags, 4u);
        EXPECT_TRUE(setting->defaultValue);
        EXPECT_TRUE(setting->value);
    }
    EXPECT_EQ(Vant::FindCoreBoolSetting("show_nothing"), nullptr);
    Vant::FindCoreBoolSetting("show_crash_dialog")->value = false;
    EXPECT_FALSE(Vant::GetShowCrashDialog());
    Vant::SetShowCrashDialog(true);
    EXPECT_TRUE(Vant::FindCoreBoolSetting("show_crash_dialog")->value);
    EXPECT_TRUE(Vant::GetShowAssertDialog());
}

TEST(DebugApi, NoDebuggerMeansNoBreakAndNoDebuggerOutput) {
    ASSERT_FALSE(IsDebuggerPresent());
    ::testing::internal::CaptureStderr();
    DebugBreak();
    OutputDebugStringA("not shown");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

} // namespace
