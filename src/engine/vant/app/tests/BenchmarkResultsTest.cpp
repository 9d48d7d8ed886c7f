#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/vant/app/framework/BenchmarkResults.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "vuz/vant/base/FileSystem.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/ProfilerCollectPlugin.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/config/DisplayNameAttribute.h"
#include "vuz/vant/config/VisibleIfEqualAttribute.h"
#include "vuz/vant/data/PTree.h"

namespace BenchmarkResultsTest {

// Section names are keyed by address: one object per name.
constexpr const char* kTriangles = "bench_triangles";
constexpr const char* kLogicUpdate = "bench_logic_update";
constexpr const char* kRender = "bench_render";
constexpr const char* kUnshown = "bench_unshown";
constexpr const char* kFrame = "BenchFrame";

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Golden(const char* name) {
    return ReadWhole(std::string(VANT_SOURCE_DIR) + "/src/engine/vant/app/tests/data/" + name);
}

std::string StreamText(Vant::MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

// One frame in which the triangle count was plotted twice: 100 and 300.
void PlotTriangles(Vant::ProfilerCollectPlugin& plugin) {
    plugin.BeginThreadFrame(kFrame);
    plugin.Plot(kTriangles, 100.0f, 1);
    plugin.Plot(kTriangles, 300.0f, 1);
    plugin.EndThreadFrame(kFrame);
}

void TimeScopes(Vant::ProfilerCollectPlugin& plugin, std::initializer_list<const char*> names) {
    plugin.BeginThreadFrame(kFrame);
    for (const char* name : names) {
        plugin.BeginScope(name, 0);
        plugin.EndScope(name);
    }
    plugin.EndThreadFrame(kFrame);
}

// The shown sections and settings are process-wide settings: set for one case only.
class BenchmarkSettings : public testing::Test {
protected:
    ~BenchmarkSettings() override {
        variables.benchmarkShowSections.ResetToDefault();
        variables.benchmarkShowConfig.ResetToDefault();
    }
    Vant::FrameworkConfigVariables& variables = Vant::GetFrameworkConfigVariables();
};

TEST(BenchmarkFrameRates, LowsAverageTheSlowestOnePercentAndOneTenthPercentOfAtLeastOneFrame) {
    struct Case {
        const char* name;
        Vant::Vector<float> samples;
        float average;
        float low1;
        float low01;
    };
    // 100000 frames: 100 of 20 ms, 900 of 10 ms, the rest 1 ms; the slowest 1000 (k1) average 11,
    // the slowest 100 (k2) 20. One frame more or less in either would show.
    Vant::Vector<float> many;
    for (std::size_t i = 0; i < 100000; ++i)
        many.push_back(i % 100 == 7 ? (i % 1000 == 7 ? 20.0f : 10.0f) : 1.0f);
    // 1..50 in a shuffled order: k1 = k2 = 1, the single slowest frame.
    Vant::Vector<float> fifty;
    for (std::size_t i = 0; i < 50; ++i)
        fifty.push_back(static_cast<float>((i * 7919) % 50 + 1));
    const Case cases[] = {
        {"none", {}, 0.0f, 0.0f, 0.0f},
        {"one", {4.0f}, 4.0f, 4.0f, 4.0f},
        {"fifty", fifty, 25.5f, 50.0f, 50.0f},
        {"many", many, 1.1f, 11.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vant::BenchmarkResults results;
        Vant::ComputeFrameRateStatistics(c.samples, results);
        EXPECT_NEAR(results.averageFrameTime, c.average, 1e-4f);
        EXPECT_NEAR(results.low1FrameTime, c.low1, 1e-4f);
        EXPECT_NEAR(results.low01FrameTime, c.low01, 1e-4f);
    }
}

TEST(BenchmarkReport, MatchesTheGoldenReport) {
    Vant::BenchmarkResults results;
    results.name = "golden";
    results.averageFrameTime = 0.016f;
    results.low1FrameTime = 0.025f;
    results.low01FrameTime = 0.04f;
    results.sections.push_back({"Render", 1000, 4000, 2340});
    results.sections.push_back({"A section name longer than the label column", 0, 0, 15});
    results.configuration.push_back({"r_max_fps", "60"});
    results.configuration.push_back({"OPTION_SHADOWS", "OPTION_VALUE_HIGH"});
    EXPECT_EQ(std::string(Vant::FormatBenchmarkResults(results).c_str()), Golden("benchmark_report.txt"));
}

TEST(BenchmarkReport, WithoutFramesSectionsOrSettingsShowsOnlyTheFrameRatesAsInfinite) {
    Vant::BenchmarkResults results;
    const std::string expected = "Framerate (higher is better)       Avg [fps]         Low 1%       Low 0.1%\n" +
                                 std::string(79, '-') + "\n" + std::string(29, ' ') +
                                 "            inf            inf            inf\n";
    EXPECT_EQ(std::string(Vant::FormatBenchmarkResults(results).c_str()), expected);
}

TEST_F(BenchmarkSettings, SectionsAreShownUnderTheirDisplayNamesWhenTheyHaveSamples) {
    variables.benchmarkShowSections.Set(
        "Logic=bench_logic_update,bench_render,,a=b=bench_unshown,Triangles=bench_triangles,Tris=bench_triangles");
    Vant::ProfilerCollectPlugin plugin;
    TimeScopes(plugin, {kLogicUpdate, kRender, kUnshown});
    PlotTriangles(plugin);
    const Vant::BenchmarkResults results = Vant::ComputeBenchmarkResults(plugin, "sections");

    std::vector<std::string> names;
    for (const Vant::BenchmarkSectionEntry& entry : results.sections) {
        names.push_back(entry.displayName.c_str());
        if (entry.displayName == "Tris") {
            // Plotted values are taken as they are.
            EXPECT_EQ(entry.minimum, 100u);
            EXPECT_EQ(entry.maximum, 300u);
            EXPECT_EQ(entry.average, 200u);
        } else {
            // Timed scopes in microseconds: a scope that did nothing takes less than a second.
            EXPECT_LE(entry.minimum, entry.average);
            EXPECT_LE(entry.average, entry.maximum);
            EXPECT_LT(entry.maximum, 1000000u);
        }
    }
    std::sort(names.begin(), names.end());
    // The later part for the same section wins; a part with three pieces is ignored.
    EXPECT_EQ(names, (std::vector<std::string>{"Logic", "Tris", "bench_render"}));
    EXPECT_EQ(results.name, "sections");
}

TEST_F(BenchmarkSettings, SettingsAreShownByDisplayNameWhenVisible) {
    Vant::ConfigVariable<Vant::UtfString> quality("bench_test_quality", Vant::kConfigFlagDebug,
                                                  Vant::UtfString("high"));
    Vant::ConfigVariable<std::int32_t> shadows("bench_test_shadows", Vant::kConfigFlagDebug, 3);
    Vant::ConfigVariable<std::int32_t> hidden("bench_test_hidden", Vant::kConfigFlagDebug, 1);
    Vant::ConfigVariable<std::int32_t> orphan("bench_test_orphan", Vant::kConfigFlagDebug, 2);
    shadows.AddAttribute(std::make_unique<Vant::DisplayNameAttribute>("OPTION_SHADOWS"));
    quality.AddStringListAttribute({"low", "high"}, {"OPTION_LOW", "OPTION_HIGH"});
    hidden.AddAttribute(std::make_unique<Vant::VisibleIfEqualAttribute>("bench_test_quality", "low"));
    orphan.AddAttribute(std::make_unique<Vant::VisibleIfEqualAttribute>("bench_test_no_such_setting", "1"));
    variables.benchmarkShowConfig.Set("bench_test_shadows,,no_such_setting,bench_test_quality,bench_test_hidden,"
                                      "bench_test_orphan");

    Vant::ProfilerCollectPlugin plugin;
    const Vant::BenchmarkResults results = Vant::ComputeBenchmarkResults(plugin, "config");
    std::vector<std::string> entries;
    for (const Vant::BenchmarkConfigEntry& entry : results.configuration)
        entries.push_back(std::string(entry.displayName.c_str()) + "=" + entry.value.c_str());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"OPTION_SHADOWS=3", "bench_test_quality=OPTION_HIGH", "bench_test_orphan=2"}));
    EXPECT_TRUE(results.sections.empty());
}

TEST(BenchmarkDataFile, MatchesTheGoldenDataFile) {
    Vant::ProfilerCollectPlugin plugin;
    PlotTriangles(plugin);
    Vant::BenchmarkSummary summary;
    summary.averageFrameTimeMs = 16.0f;
    summary.low1FrameTimeMs = 25.0f;
    summary.low01FrameTimeMs = 40.0f;
    summary.frameCount = 0.0f;
    summary.runTimeSeconds = 5.0f;
    summary.peakWorkingSet = 300u << 20;
    summary.workingSet = (200u << 20) + 12345;
    summary.privateUsage = 100u << 20;
    summary.plugin = &plugin;
    Vant::MemoryStream stream;
    ASSERT_TRUE(Vant::WriteBenchmarkDataFile("smoke", stream, summary));
    EXPECT_EQ(StreamText(stream), Golden("benchmark_smoke.zds"));
}

TEST(BenchmarkDataFile, TimedSectionsGiveFrameTimesAndSampleCounts) {
    Vant::ProfilerCollectPlugin plugin;
    TimeScopes(plugin, {kRender});
    TimeScopes(plugin, {kRender});
    Vant::BenchmarkSummary summary;
    summary.plugin = &plugin;
    Vant::MemoryStream stream;
    ASSERT_TRUE(Vant::WriteBenchmarkDataFile("timed", stream, summary));
    const std::string text = StreamText(stream);
    const std::size_t average = text.find("key=\"timed_bench_render_ft_avg\"");
    const std::size_t maximum = text.find("key=\"timed_bench_render_ft_max\"");
    const std::size_t samples = text.find("key=\"timed_bench_render_samples_caught\" value=\"2.000000\"");
    ASSERT_NE(average, std::string::npos) << text;
    ASSERT_NE(maximum, std::string::npos) << text;
    ASSERT_NE(samples, std::string::npos) << text;
    EXPECT_LT(average, maximum);
    EXPECT_LT(maximum, samples);
    // No memory was tracked.
    EXPECT_EQ(text.find("bench_render_memory"), std::string::npos) << text;
}

TEST(BenchmarkDataFile, EntriesWithTheSameKeyAreBothKept) {
    Vant::PTree tree;
    Vant::AddStatisticValue(tree, "k", 1u);
    Vant::AddStatisticValue(tree, "k", 2.5f);
    ASSERT_EQ(tree.GetChildCount(), 2u);
    EXPECT_EQ(tree.begin()->second.GetAttribute("value"), "1");
    EXPECT_EQ(std::next(tree.begin())->second.GetAttribute("value"), "2.500000");
}

TEST(BenchmarkFiles, ReplacingAFileLeavesEitherTheOldOrTheNewContentAndNoTemporary) {
    const std::string folder = MakeTestFolder("vant_bench_files");
    const std::string path = folder + "/run.zds";
    std::ofstream(path) << "old";
    ASSERT_TRUE(Vant::FileSystem::ReplaceFileContent(path.c_str(), "new", 3));
    EXPECT_EQ(ReadWhole(path), "new");
    struct stat info {};
    EXPECT_NE(stat((path + ".tmp").c_str(), &info), 0);
    // A folder that does not exist: nothing written, nothing left.
    const std::string nowhere = folder + "/missing/run.zds";
    EXPECT_FALSE(Vant::FileSystem::ReplaceFileContent(nowhere.c_str(), "new", 3));
    EXPECT_NE(stat(nowhere.c_str(), &info), 0);
}

TEST(BenchmarkFiles, TheLoadingProfileHoldsTheLoadingTimeAndTheTimedSections) {
    const std::string folder = MakeTestFolder("vant_bench_loading");
    Vant::ProfilerCollectPlugin plugin;
    TimeScopes(plugin, {kLogicUpdate});
    PlotTriangles(plugin);
    const std::string name = folder + "/loading_smoke";
    ASSERT_TRUE(Vant::WriteLoadingProfile(Vant::UtfString(name.c_str()), plugin, 1.5f));
    const std::string text = ReadWhole(name + ".zds");
    EXPECT_NE(text.find("key=\"" + name + "_LoadingTime\" value=\"1500.000000\""), std::string::npos) << text;
    EXPECT_NE(text.find(name + "_bench_logic_update_ft_sum"), std::string::npos) << text;
    EXPECT_NE(text.find("key=\"" + name + "_bench_logic_update_samples_caught\" value=\"1.000000\""), std::string::npos)
        << text;
    // Plotted values are no loading time.
    EXPECT_EQ(text.find("bench_triangles"), std::string::npos) << text;
}

} // namespace BenchmarkResultsTest
