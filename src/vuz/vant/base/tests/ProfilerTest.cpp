#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerCollectPlugin.h"
#include "vuz/vant/base/ProfilerFrameScope.h"
#include "vuz/vant/base/ProfilerPlugin.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/ProfilerThreadScope.h"
#include "vuz/vant/base/Stopwatch.h"

namespace {

using Plugin = Vant::ProfilerCollectPlugin;

std::uint64_t Key(const char* name) { return reinterpret_cast<std::uintptr_t>(name); }

// A scope that takes measurable time, so that its duration is above 0.
void TimedScope(Plugin& plugin, const char* name, std::uint32_t value = 0) {
    plugin.BeginScope(name, value);
    const std::int64_t start = Vant::Stopwatch::Now();
    while (Vant::Stopwatch::Now() - start < 2000) {
    }
    plugin.EndScope(name);
}

const char kLogic[] = "Logic";
const char kWork[] = "Work";

TEST(ProfilerCollectPlugin, ThreeCallsInOneFrameFoldIntoFrameStatistics) {
    Plugin plugin;
    plugin.BeginThreadFrame(kLogic);
    for (int i = 0; i < 3; ++i)
        TimedScope(plugin, kWork, 7);
    plugin.EndThreadFrame(kLogic);

    const auto records = plugin.GetThreadStatistics(std::this_thread::get_id(), kLogic);
    ASSERT_EQ(records.size(), 1u);
    const Plugin::Statistics& s = records.at(Key(kWork));
    EXPECT_EQ(s.count, 3.0f);
    EXPECT_EQ(s.frames, 1u);
    EXPECT_EQ(s.frameCallsMin, 3.0f);
    EXPECT_EQ(s.frameCallsMax, 3.0f);
    EXPECT_EQ(s.frameCallsAverage, 3.0f);
    EXPECT_EQ(s.foldedCalls, 3.0f);
    EXPECT_EQ(s.lastFrame, s.total);
    EXPECT_EQ(s.frameMin, s.total);
    EXPECT_EQ(s.frameMax, s.total);
    EXPECT_EQ(s.frameTotal, 0.0f);
    EXPECT_EQ(s.frameCalls, 0.0f);
    EXPECT_EQ(s.last, 0.0f);
    EXPECT_EQ(s.lastFoldedFrame, 1u);
    EXPECT_EQ(s.userValue, 7u);
    EXPECT_LE(s.callMin, s.callMax);
    EXPECT_GT(s.callMin, 0.0f);

    const auto snapshot = plugin.Snapshot();
    ASSERT_EQ(snapshot.size(), 1u);
    const Plugin::Statistics& m = snapshot.at(Key(kWork));
    EXPECT_EQ(m.count, 3.0f);
    EXPECT_FLOAT_EQ(m.callAverage, m.total / 3.0f);
    EXPECT_FLOAT_EQ(m.frameAverage, m.total); // one counted frame
    EXPECT_EQ(m.frames, 1u);
}

TEST(ProfilerCollectPlugin, ScopesOutsideAFrameAndEqualTextsAtOtherAddresses) {
    Plugin plugin;
    static const char first[] = "Same";
    static const char second[] = "Same";
    ASSERT_NE(static_cast<const void*>(first), static_cast<const void*>(second));

    TimedScope(plugin, first); // no open frame: nothing
    EXPECT_TRUE(plugin.Snapshot().empty());

    plugin.BeginThreadFrame(kLogic);
    TimedScope(plugin, first);
    TimedScope(plugin, second);
    plugin.EndThreadFrame(kLogic);
    const auto snapshot = plugin.Snapshot();
    EXPECT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot.count(Key(first)), 1u);
    EXPECT_EQ(snapshot.count(Key(second)), 1u);
}

TEST(ProfilerCollectPlugin, NestedScopeRecordsParentAndLevel) {
    Plugin plugin;
    static const char outer[] = "Outer";
    static const char inner[] = "Inner";
    plugin.BeginThreadFrame(kLogic);
    plugin.BeginScope(outer, 0);
    TimedScope(plugin, inner);
    plugin.EndScope(outer);
    plugin.EndThreadFrame(kLogic);

    const auto records = plugin.GetThreadStatistics(std::this_thread::get_id(), kLogic);
    EXPECT_EQ(records.at(Key(outer)).parent, 0u);
    EXPECT_EQ(records.at(Key(outer)).level, 0);
    EXPECT_EQ(records.at(Key(inner)).parent, Key(outer));
    EXPECT_EQ(records.at(Key(inner)).level, 1);
}

TEST(ProfilerCollectPlugin, UncountedFrameFoldsOnlyAfterTheOwnerCountsANewOne) {
    Plugin plugin;
    // Another thread owns and counts "Logic"; this thread only contributes to it.
    auto ownerCounts = [&plugin] {
        std::thread([&plugin] {
            plugin.BeginThreadFrame(kLogic);
            plugin.EndThreadFrame(kLogic);
        }).join();
    };
    auto contribute = [&plugin] {
        plugin.BeginFrame(kLogic);
        TimedScope(plugin, kWork);
        plugin.EndFrame(kLogic);
    };
    auto record = [&plugin] { return plugin.GetThreadStatistics(std::this_thread::get_id(), kLogic).at(Key(kWork)); };

    ownerCounts();
    contribute(); // counter 1, never folded: folds
    contribute(); // counter still 1: accumulates
    Plugin::Statistics s = record();
    EXPECT_EQ(s.frames, 1u);
    EXPECT_EQ(s.frameCalls, 1.0f);
    EXPECT_EQ(s.count, 2.0f);

    ownerCounts();
    contribute();
    s = record();
    EXPECT_EQ(s.frames, 2u);
    EXPECT_EQ(s.lastFoldedFrame, 2u);
    EXPECT_EQ(s.frameCallsMax, 2.0f);
    EXPECT_EQ(s.frameCallsMin, 1.0f);

    const auto snapshot = plugin.Snapshot();
    EXPECT_EQ(snapshot.at(Key(kWork)).count, 3.0f);
    EXPECT_FLOAT_EQ(snapshot.at(Key(kWork)).frameAverage, snapshot.at(Key(kWork)).total / 2.0f);
}

TEST(ProfilerCollectPlugin, SnapshotMergesThreads) {
    Plugin plugin;
    auto pass = [&plugin](int scopes) {
        plugin.BeginThreadFrame(kLogic);
        for (int i = 0; i < scopes; ++i)
            TimedScope(plugin, kWork);
        plugin.EndThreadFrame(kLogic);
    };
    std::thread one(pass, 2);
    one.join();
    std::thread two(pass, 3);
    two.join();
    pass(1);
    const auto snapshot = plugin.Snapshot();
    ASSERT_EQ(snapshot.size(), 1u);
    const Plugin::Statistics& m = snapshot.at(Key(kWork));
    EXPECT_EQ(m.count, 6.0f);
    EXPECT_EQ(m.frames, 3u);
    EXPECT_LE(m.callMin, m.callMax);
    EXPECT_FLOAT_EQ(m.frameAverage, m.total / 3.0f);
}

TEST(ProfilerCollectPlugin, ResetEmptiesSnapshotsUntilTheNextCountedFrame) {
    Plugin plugin;
    plugin.BeginThreadFrame(kLogic);
    TimedScope(plugin, kWork);
    plugin.EndThreadFrame(kLogic);
    ASSERT_EQ(plugin.Snapshot().size(), 1u);

    plugin.Reset();
    EXPECT_TRUE(plugin.Snapshot().empty());
    const auto records = plugin.GetThreadStatistics(std::this_thread::get_id(), kLogic);
    const Plugin::Statistics& s = records.at(Key(kWork));
    EXPECT_EQ(s.count, 0.0f);
    EXPECT_EQ(s.callMin, FLT_MAX);
    EXPECT_EQ(s.callMax, FLT_MIN);
    EXPECT_EQ(s.key, Key(kWork));

    plugin.BeginThreadFrame(kLogic);
    TimedScope(plugin, kWork);
    plugin.EndThreadFrame(kLogic);
    EXPECT_EQ(plugin.Snapshot().at(Key(kWork)).count, 1.0f);
}

TEST(ProfilerCollectPlugin, PlottedValuesAndRanges) {
    Plugin plugin;
    static const char value[] = "gui_batch_count";
    static const char time[] = "RenderTime";
    plugin.BeginThreadFrame(kLogic);
    plugin.Plot(value, 4.0f, 16);
    plugin.Plot(value, 2.0f, 16);
    plugin.Plot(time, 0.5f, 0);
    plugin.EndThreadFrame(kLogic);

    const auto records = plugin.GetThreadStatistics(std::this_thread::get_id(), kLogic);
    const Plugin::Statistics& v = records.at(Key(value));
    EXPECT_EQ(v.isValue, 1);
    EXPECT_EQ(v.userValue, 16u);
    EXPECT_EQ(v.callMin, 2.0f);
    EXPECT_EQ(v.callMax, 4.0f);
    EXPECT_EQ(v.callAverage, 3.0f);
    EXPECT_EQ(v.lastFrame, 6.0f);
    EXPECT_EQ(v.level, 0);
    EXPECT_EQ(records.at(Key(time)).isValue, 0);

    const auto ranges = plugin.GetRanges();
    EXPECT_EQ(ranges.first.min, FLT_MAX);
    EXPECT_EQ(ranges.first.max, FLT_MIN);
    EXPECT_EQ(ranges.second.value, 0.0f);
}

TEST(ProfilerCollectPlugin, UnbalancedAndTooDeepNestingIsHarmless) {
    Plugin plugin;
    plugin.EndFrame(kLogic); // no open frame
    plugin.EndThreadFrame(kLogic);
    plugin.BeginScope(kWork, 0); // before the frame: no stopwatch runs
    plugin.BeginThreadFrame(kLogic);
    TimedScope(plugin, kWork);
    plugin.EndScope(kWork); // ends the scope begun outside the frame
    static const char deep[] = "Deep";
    for (int i = 0; i < 25; ++i)
        plugin.BeginScope(deep, 0);
    for (int i = 0; i < 25; ++i)
        plugin.EndScope(deep);
    plugin.EndThreadFrame(kLogic);
    const auto records = plugin.GetThreadStatistics(std::this_thread::get_id(), kLogic);
    EXPECT_EQ(records.at(Key(kWork)).count, 1.0f);
    EXPECT_EQ(records.at(Key(deep)).count, 20.0f); // levels past the stack are not measured
}

// Front end: every mark reaches every registered plug-in in order. The plug-in stays registered for the
// rest of the process, where other tests' threads send marks too: it records only the watched thread.
class RecordingPlugin : public Vant::ProfilerPlugin {
public:
    std::atomic<std::thread::id> m_watched;
    void BeginFrame(const char* f) override { Record(std::string("BeginFrame ") + f); }
    void EndFrame(const char* f) override { Record(std::string("EndFrame ") + f); }
    void BeginThreadFrame(const char* f) override { Record(std::string("BeginThreadFrame ") + f); }
    void EndThreadFrame(const char* f) override { Record(std::string("EndThreadFrame ") + f); }
    void BeginScope(const char* n, std::uint32_t v) override {
        Record(std::string("BeginScope ") + n + " " + std::to_string(v));
    }
    void EndScope(const char* n) override { Record(std::string("EndScope ") + n); }
    void Plot(const char* n, float v, std::uint32_t f) override {
        Record(std::string("Plot ") + n + " " + std::to_string(static_cast<int>(v)) + " " + std::to_string(f));
    }
    void Record(std::string call) {
        if (std::this_thread::get_id() == m_watched.load())
            m_calls.push_back(std::move(call));
    }
    std::vector<std::string> m_calls;
};

TEST(Profiler, FrontEndFansOutToRegisteredPlugins) {
    // Registered once per process and never destroyed: the list holds plug-ins for the program's life.
    static RecordingPlugin* recorder = [] {
        auto* plugin = new RecordingPlugin;
        Vant::Profiler::AddPlugin(plugin);
        return plugin;
    }();
    recorder->m_calls.clear();
    recorder->m_watched = std::this_thread::get_id();
    {
        Vant::ProfilerThreadScope thread("Main");
        Vant::ProfilerFrameScope frame("Logic");
        Vant::ProfilerScope scope("Step", 3);
        Vant::Profiler::Plot("Count", 5.0f, 1);
    }
    const std::vector<std::string> expected = {"BeginThreadFrame Main", "BeginThreadFrame Logic", "BeginScope Step 3",
                                               "Plot Count 5 1",        "EndScope Step",          "EndFrame Logic",
                                               "EndThreadFrame Main"};
    EXPECT_EQ(recorder->m_calls, expected);
}

} // namespace
