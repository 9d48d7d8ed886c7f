#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "engine/vant/app/framework/BenchmarkState.h"
#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "vuz/vant/base/LogicTime.h"
#include "vuz/vant/base/ProfilerCollectPlugin.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"

namespace BenchmarkStateTest {

constexpr const char* kStateFrame = "BenchStateFrame";
constexpr const char* kStateTriangles = "bench_state_triangles";
constexpr std::uint64_t kSecond = 1'000'000;

std::string ReadFileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A benchmark driven by hand: the test sets the logic clock and calls the state's steps, as the
// machine does on the main thread. Every marker goes to the captured standard output.
class BenchmarkRun : public testing::Test {
protected:
    BenchmarkRun() : m_savedLogicTime(Vant::GetLogicTime()) { Vant::SetLogicTime(100 * kSecond); }
    ~BenchmarkRun() override {
        Vant::SetLogicTime(m_savedLogicTime);
        Vant::GetFrameworkConfigVariables().benchmarkShowSections.ResetToDefault();
    }

    std::unique_ptr<Vant::BenchmarkState> Make(const char* name, float length, float delay) {
        auto state = std::make_unique<Vant::BenchmarkState>(&plugin, name, length, delay, [this] { ++quits; });
        state->SetDataFolder(folder.c_str());
        state->SetDialog([this](const Vant::UtfString& title, const Vant::UtfString& text) {
            dialogs += std::string(title.c_str()) + "\n" + text.c_str();
        });
        return state;
    }

    void PlotTriangles(float value) {
        plugin.BeginThreadFrame(kStateFrame);
        plugin.Plot(kStateTriangles, value, 1);
        plugin.EndThreadFrame(kStateFrame);
    }

    const std::string folder = MakeTestFolder("vant_benchmark_state");
    Vant::ProfilerCollectPlugin plugin;
    std::string dialogs;
    int quits = 0;

private:
    std::uint64_t m_savedLogicTime;
};

TEST_F(BenchmarkRun, MarkersComeStartThenEndThenAPingEveryFiveSecondsUntilItLeaves) {
    auto state = Make("markers", 0.0f, 0.0f);
    testing::internal::CaptureStdout();
    EXPECT_EQ(state->OnEnter(), 0);
    // Delay 0: the first update starts the measuring; length 0: the next one ends it.
    state->OnUpdate(0.1f);
    EXPECT_TRUE(Vant::FrameTimeTracker::GetInstance().IsRecording());
    const std::string afterStart = testing::internal::GetCapturedStdout();
    EXPECT_EQ(afterStart.find("#BENCHMARK_END"), std::string::npos) << afterStart;

    testing::internal::CaptureStdout();
    state->OnUpdate(0.1f);
    for (float dt : {2.0f, 2.0f, 0.75f, 0.25f, 4.5f, 0.25f, 0.25f, 1.0f})
        state->OnUpdate(dt);
    const std::string output = afterStart + testing::internal::GetCapturedStdout();

    const std::size_t start = output.find("#BENCHMARK_START: markers");
    const std::size_t end = output.find("#BENCHMARK_END: markers");
    const std::size_t ping = output.find("#BENCHMARK_PING: markers");
    ASSERT_NE(start, std::string::npos) << output;
    ASSERT_NE(end, std::string::npos) << output;
    ASSERT_NE(ping, std::string::npos) << output;
    EXPECT_LT(start, end);
    EXPECT_LT(end, ping);
    // 5.0 s after the end, then 5.0 s more.
    EXPECT_EQ(CountOf(output, "#BENCHMARK_PING: "), 2u) << output;
    // No shown sections: no report, the state leaves at once; the data file is written anyway.
    EXPECT_EQ(state->GetRunState(), Vant::AppState::kLeaving);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(FileExists(folder + "/markers.zds"));
    EXPECT_FALSE(FileExists(folder + "/markers.zds.tmp"));
    EXPECT_EQ(state->OnLeave(), 0);
    EXPECT_EQ(quits, 1);
}

TEST_F(BenchmarkRun, TheDelayAndTheLengthAreCountedInLogicTime) {
    auto state = Make("timed", 2.0f, 1.0f);
    PlotTriangles(5.0f);
    testing::internal::CaptureStdout();
    state->OnEnter();
    Vant::SetLogicTime(101 * kSecond - 1);
    state->OnUpdate(10.0f);
    // Still waiting: the plug-in's statistics are untouched.
    EXPECT_FALSE(plugin.Snapshot().empty());
    Vant::SetLogicTime(101 * kSecond);
    state->OnUpdate(0.0f);
    EXPECT_TRUE(plugin.Snapshot().empty());
    Vant::SetLogicTime(103 * kSecond - 1);
    state->OnUpdate(10.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("#BENCHMARK_END"), std::string::npos);
    testing::internal::CaptureStdout();
    Vant::SetLogicTime(103 * kSecond);
    state->OnUpdate(0.0f);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("#BENCHMARK_END: timed"), std::string::npos) << output;
    const std::string data = ReadFileText(folder + "/timed.zds");
    EXPECT_NE(data.find("key=\"timed_benchmark_time\" value=\"3.000000\""), std::string::npos) << data;
    EXPECT_NE(data.find("key=\"timed_frame_count\" value=\"0.000000\""), std::string::npos) << data;
}

TEST_F(BenchmarkRun, ShownSectionsAreReportedInTheDialogAndTheStateLeaves) {
    Vant::GetFrameworkConfigVariables().benchmarkShowSections.Set("Triangles=bench_state_triangles");
    auto state = Make("shown", 1.0f, 0.0f);
    testing::internal::CaptureStdout();
    state->OnEnter();
    state->OnUpdate(0.0f);
    for (int i = 0; i < 3; ++i)
        Vant::FrameTimeTracker::GetInstance().ReportRenderTime(16000);
    PlotTriangles(2500.0f);
    Vant::SetLogicTime(101 * kSecond);
    state->OnUpdate(0.0f);
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(dialogs.find("Benchmark results: shown\n"), 0u) << dialogs;
    EXPECT_NE(dialogs.find("          62.50"), std::string::npos) << dialogs;
    EXPECT_NE(dialogs.find("Triangles" + std::string(31, ' ') + "2.50\n"), std::string::npos) << dialogs;
    // The report is logged too.
    EXPECT_NE(output.find("Sections (lower is better)"), std::string::npos) << output;
    EXPECT_EQ(state->GetRunState(), Vant::AppState::kLeaving);
    const std::string data = ReadFileText(folder + "/shown.zds");
    EXPECT_NE(data.find("key=\"shown_bench_state_triangles_avg\" value=\"2500.000000\""), std::string::npos) << data;
    EXPECT_NE(data.find("key=\"shown_frame_time_avg\" value=\"16.000000\""), std::string::npos) << data;
}

TEST_F(BenchmarkRun, AFolderThatCannotTakeTheFileStillShowsTheResults) {
    Vant::GetFrameworkConfigVariables().benchmarkShowSections.Set("bench_state_triangles");
    auto state = Make("unwritable", 0.0f, 0.0f);
    state->SetDataFolder((folder + "/missing").c_str());
    testing::internal::CaptureStdout();
    state->OnEnter();
    state->OnUpdate(0.0f);
    PlotTriangles(1.0f);
    state->OnUpdate(0.0f);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("benchmark data file not written"), std::string::npos) << output;
    EXPECT_NE(dialogs.find("bench_state_triangles"), std::string::npos) << dialogs;
    EXPECT_FALSE(FileExists(folder + "/missing/unwritable.zds"));
    EXPECT_EQ(state->GetRunState(), Vant::AppState::kLeaving);
}

TEST(BenchmarkStateType, IsAMainThreadStateNamedBenchmarkState) {
    Vant::BenchmarkState state(nullptr, "x", 1.0f, 0.0f);
    EXPECT_TRUE(state.IsMainThreadState());
    EXPECT_STREQ(state.GetTypeName(), "BenchmarkState");
    EXPECT_EQ(static_cast<std::uint32_t>(state.GetTypeHash()), 768302417u);
    EXPECT_EQ(state.GetDataFilePath(), "x.zds");
}

} // namespace BenchmarkStateTest
