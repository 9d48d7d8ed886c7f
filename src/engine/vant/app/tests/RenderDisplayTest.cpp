#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/AllocatorStatsDisplay.h"
#include "engine/vant/app/framework/DebugOverlayCommands.h"
#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/port/AudioPort.h"
#include "engine/vant/app/framework/port/FrameworkPorts.h"
#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "engine/vant/app/tests/RenderTestSupport.h"
#include "engine/vant/debug/DebugScreenText.h"
#include "engine/vant/debug/tests/RecordingDebugScreenGui.h"
#include "vuz/vant/base/Allocator.h"

namespace RenderDisplayTest {

using Lines = std::vector<std::string>;
using RenderTest::EventLog;

Vant::Vector<Vant::UtfString> Tokens(std::initializer_list<const char*> words) {
    Vant::Vector<Vant::UtfString> tokens;
    for (const char* word : words)
        tokens.push_back(Vant::UtfString(word));
    return tokens;
}

// The lines as the frame-time overlay prints them.
Lines PrintedLines(const Vant::FrameTimeTracker& tracker) {
    Lines lines;
    tracker.VisitLines(
        [](void* user, std::int32_t id, const char* format, float mean) {
            char text[64];
            std::snprintf(text, sizeof(text), format, mean);
            static_cast<Lines*>(user)->push_back(std::to_string(id) + " " + text);
        },
        &lines);
    return lines;
}

TEST(FrameTimeTracker, LinesShowTheMeanOfTheirLastThirtyValues) {
    Vant::FrameTimeTracker tracker;
    for (int value = 1; value <= 31; ++value)
        tracker.SetLine(7, static_cast<float>(value), "%.1f");
    tracker.SetLine(-2, 4.0f, "minus %.0f");
    // 2..31: the first value has dropped out.
    EXPECT_EQ(PrintedLines(tracker), (Lines{"-2 minus 4", "7 16.5"}));
    tracker.RemoveLine(7);
    EXPECT_EQ(PrintedLines(tracker), (Lines{"-2 minus 4"}));
}

TEST(FrameTimeTracker, RenderTimeReportFeedsTheTwoLinesAndTheRecording) {
    Vant::FrameTimeTracker tracker;
    EXPECT_GE(tracker.GetSampleCapacity(), 10000u);
    tracker.ReportRenderTime(1000);
    tracker.StartRecording();
    EXPECT_TRUE(tracker.IsRecording());
    for (int frame = 0; frame < 31; ++frame)
        tracker.ReportRenderTime(16667);
    EXPECT_EQ(PrintedLines(tracker), (Lines{"0 FPS: 60.0", "1 Render time: 16.67 ms"}));
    const Vant::Vector<float> samples = tracker.GetSamples();
    ASSERT_EQ(samples.size(), 31u) << "only frames after the start are recorded";
    EXPECT_FLOAT_EQ(samples[0], 0.016667f);
    EXPECT_GE(tracker.GetSampleCapacity(), 10000u) << "recording did not give the reserve back";

    // A frame within a microsecond has no rate: the frame-rate line keeps its values.
    Vant::FrameTimeTracker fresh;
    fresh.ReportRenderTime(0);
    EXPECT_EQ(PrintedLines(fresh), (Lines{"1 Render time: 0.00 ms"}));
}

TEST(AllocatorStatsDisplay, CommandsSwitchOrPrintTheirUsage) {
    const struct {
        std::initializer_list<const char*> tokens;
        bool on;
        const char* printed; // null: nothing
    } statsCases[] = {
        {{"show_allocator_stats", "1"}, true, nullptr},
        {{"show_allocator_stats", "1abc"}, true, nullptr}, // begins with the number
        {{"show_allocator_stats", "2"}, true, "show_allocator_stats [ 0|1 ]"},
        {{"show_allocator_stats", "x"}, true, "show_allocator_stats [ 0|1 ]"},
        {{"show_allocator_stats"}, true, "show_allocator_stats [ 0|1 ]"},
        {{"show_allocator_stats", "0", "1"}, true, "show_allocator_stats [ 0|1 ]"},
        {{"show_allocator_stats", "0"}, false, nullptr},
        {{"show_allocator_stats", ""}, false, "show_allocator_stats [ 0|1 ]"},
    };
    Vant::AllocatorStatsDisplay display;
    for (const auto& c : statsCases) {
        SCOPED_TRACE(Tokens(c.tokens).back().c_str());
        Lines printed;
        display.RunStatsCommand(Tokens(c.tokens), [&](const char* line) { printed.push_back(line); });
        EXPECT_EQ(display.IsStatsOn(), c.on);
        EXPECT_EQ(printed, c.printed ? Lines{c.printed} : Lines{});
    }

    const struct {
        std::initializer_list<const char*> tokens;
        const char* name;
        const char* printed;
    } detailCases[] = {
        {{"show_allocator_details", "gui"}, "gui", nullptr},
        {{"show_allocator_details"}, "gui", "show_allocator_details [ allocator_name ]"},
        {{"show_allocator_details", "a", "b"}, "gui", "show_allocator_details [ allocator_name ]"},
        {{"show_allocator_details", ""}, "", nullptr},
    };
    for (const auto& c : detailCases) {
        Lines printed;
        display.RunDetailsCommand(Tokens(c.tokens), [&](const char* line) { printed.push_back(line); });
        EXPECT_EQ(std::string(display.GetDetailAllocator().c_str()), c.name);
        EXPECT_EQ(printed, c.printed ? Lines{c.printed} : Lines{});
    }
}

TEST(AllocatorStatsDisplay, ShowsTheSwitchedOnTextsAtTheTopLeftInWhite) {
    Vant::DebugScreenText screen;
    auto recording = Vant::MakeUnique<DebugScreenTestSupport::RecordingDebugScreenGui>(Vant::GetAllocatorCore());
    DebugScreenTestSupport::RecordingDebugScreenGui& gui = *recording;
    screen.SetGui(std::move(recording));
    screen.Init();
    Vant::AllocatorStatsDisplay display;
    display.Show(screen, 0);
    DebugScreenTestSupport::BuildIdentityFrame(screen);
    EXPECT_TRUE(gui.items.empty()) << "both printouts are off";

    display.RunStatsCommand(Tokens({"show_allocator_stats", "1"}), nullptr);
    display.RunDetailsCommand(Tokens({"show_allocator_details", "no such allocator"}), nullptr);
    display.Show(screen, 0);
    DebugScreenTestSupport::BuildIdentityFrame(screen);
    ASSERT_EQ(gui.items.size(), 2u);
    EXPECT_EQ(gui.items[0].kind, "text");
    EXPECT_EQ(gui.items[0].first, (Vant::Math::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(gui.items[0].colour, (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(gui.items[0].style, "");
    const std::vector<std::string> texts = gui.Texts();
    // One line per registered allocator, each name right-aligned in 25 columns.
    const std::regex line(" *[^ ]+ bytes_used +-?[0-9]+kB, alloc_count +-?[0-9]+, bytes_allocated +-?[0-9]+kB, "
                          "system_alloc_count +-?[0-9]+, wastage -?[0-9]+\\.[0-9][0-9]%");
    std::string text = texts[0];
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n')) {
        const std::string first = text.substr(0, end);
        EXPECT_TRUE(std::regex_match(first, line)) << first;
        EXPECT_GE(first.find(" bytes_used"), 25u) << first;
        text.erase(0, end + 1);
    }
    EXPECT_EQ(text, "") << "every line ends with a line break";
    EXPECT_EQ(texts[0].find("nan"), std::string::npos);
    EXPECT_EQ(texts[1], "") << "no allocator of that name: no buckets";
}

// A framework whose overlays and audio record what the commands do.
class DebugCommands : public testing::Test {
protected:
    class RecordingAudio final : public Vant::AudioPort {
    public:
        explicit RecordingAudio(EventLog* log) : m_log(log) {}
        void StopSoundLibrary() override {}
        bool RestartBackend(const Vant::Vector<Vant::UtfString>& tokens) override {
            m_log->Add("restart " + std::to_string(tokens.size()));
            return hasBackend;
        }
        bool hasBackend = true;

    private:
        EventLog* m_log;
    };

    DebugCommands() : environment(&log), framework(nullptr, nullptr, Vant::SharedPtr<Vant::AppState>(), &environment) {
        auto audioPort = Vant::MakeUnique<RecordingAudio>(Vant::GetAllocatorCore(), &log);
        audio = audioPort.get();
        Vant::FrameworkPorts ports;
        ports.gui = Vant::MakeUnique<RenderTest::FakeGui>(Vant::GetAllocatorCore(), &log);
        ports.audio = std::move(audioPort);
        framework.SetPorts(std::move(ports));
        framework.CreateOverlays();
        log.Clear();
    }

    EventLog log;
    AppTest::SpyEnvironment environment;
    Vant::Framework framework;
    RecordingAudio* audio = nullptr;
};

TEST_F(DebugCommands, ShowOverlayCommandsWantExactlyOneArgument) {
    const struct {
        const char* overlay;
        std::initializer_list<const char*> tokens;
        Lines expected;
    } cases[] = {
        {"profiler", {"r_show_profiler", "0"}, {"profiler hidden"}},
        {"profiler", {"r_show_profiler", "1"}, {"profiler shown"}},
        {"profiler", {"r_show_profiler", "yes"}, {"profiler shown"}},
        {"profiler", {"r_show_profiler"}, {}},
        {"profiler", {"r_show_profiler", "0", "0"}, {}},
        {"sound_gui", {"r_show_soundgui", "0"}, {"sound_gui hidden"}},
        {"voice_gui", {"r_show_voicegui", "00"}, {"voice_gui shown"}},
        {"no_such_overlay", {"r_show_nothing", "1"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        log.Clear();
        Vant::RunShowOverlayCommand(framework, c.overlay, Tokens(c.tokens));
        EXPECT_EQ(log.Lines(), c.expected);
    }
}

TEST_F(DebugCommands, TheConsoleRunsTheCommandsOnceTheOverlaysExist) {
    Vant::Console* console = Vant::Console::GetOrCreateInstance();
    console->Execute("r_show_profiler 0");
    console->Execute("r_show_voicegui 1");
    console->Execute("debug_audio_restart device");
    EXPECT_EQ(log.Lines(), (Lines{"profiler hidden", "voice_gui shown", "restart 2"}));
}

TEST(AllocatorStatsCommands, TheConsoleSwitchesTheProcessDisplay) {
    Vant::Console* console = Vant::Console::GetOrCreateInstance();
    Vant::AllocatorStatsDisplay& display = Vant::AllocatorStatsDisplay::GetProcess();
    console->Execute("show_allocator_stats 1");
    EXPECT_TRUE(display.IsStatsOn());
    console->Execute("show_allocator_stats 2");
    EXPECT_TRUE(display.IsStatsOn()) << "a wrong argument prints the usage and changes nothing";
    Vant::Vector<Vant::UtfString> history;
    console->GetHistory(history);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back(), "show_allocator_stats [ 0|1 ]");
    console->Execute("show_allocator_stats 0");
    EXPECT_FALSE(display.IsStatsOn());
}

TEST_F(DebugCommands, AudioRestartNeedsABackend) {
    Lines printed;
    auto print = [&](const char* line) { printed.push_back(line); };
    Vant::RunAudioRestartCommand(framework, Tokens({"debug_audio_restart", "device"}), print);
    EXPECT_EQ(log.Lines(), (Lines{"restart 2"}));
    EXPECT_EQ(printed, Lines{});
    audio->hasBackend = false;
    Vant::RunAudioRestartCommand(framework, Tokens({"debug_audio_restart"}), print);
    EXPECT_EQ(printed, (Lines{"Error: Audio is not initialized"}));
}

} // namespace RenderDisplayTest
