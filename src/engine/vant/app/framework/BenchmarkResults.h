#pragma once

#include <cstdint>
#include <functional>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class IOStream;
class PTree;
class ProfilerCollectPlugin;

// One section of the profiler-collect plug-in as the benchmark reads it. Times are the plug-in's
// seconds; a plotted value's figures are the plotted values.
struct ProfileSection {
    const char* name = "";
    // 0 a timed scope, otherwise a plotted value.
    std::int32_t kind = 0;
    float sampleMin = 0.0f;
    float sampleMax = 0.0f;
    float sampleAverage = 0.0f;
    float frameMin = 0.0f;
    float frameMax = 0.0f;
    float frameAverage = 0.0f;
    float total = 0.0f;
    float samplesCaught = 0.0f;
    // The plug-in tracks no memory: all 0.
    std::uint32_t memoryMin = 0;
    std::uint32_t memoryMax = 0;
    std::uint32_t memoryAverage = 0;
};

// The plug-in's sections, from one merged snapshot, in its order.
void ForEachProfileSection(const ProfilerCollectPlugin& plugin,
                           const std::function<void(const ProfileSection&)>& visit);

struct BenchmarkSectionEntry {
    UtfString displayName;
    // Microseconds for a timed section, the plotted values otherwise; truncated.
    std::uint64_t minimum = 0;
    std::uint64_t maximum = 0;
    std::uint64_t average = 0;
};

struct BenchmarkConfigEntry {
    UtfString displayName;
    UtfString value;
};

// A finished run in numbers: frame times in seconds.
struct BenchmarkResults {
    float averageFrameTime = 0.0f;
    float low1FrameTime = 0.0f;
    float low01FrameTime = 0.0f;
    Vector<BenchmarkSectionEntry> sections;
    Vector<BenchmarkConfigEntry> configuration;
    UtfString name;
};

// What the data file of a run holds besides the plug-in's sections.
struct BenchmarkSummary {
    float averageFrameTimeMs = 0.0f;
    float low1FrameTimeMs = 0.0f;
    float low01FrameTimeMs = 0.0f;
    float frameCount = 0.0f;
    float runTimeSeconds = 0.0f;
    std::uint64_t peakWorkingSet = 0;
    std::uint64_t workingSet = 0;
    std::uint64_t privateUsage = 0;
    const ProfilerCollectPlugin* plugin = nullptr;
};

// The frame times recorded since the benchmark started, the sections named by
// `benchmark_show_sections` and the settings named by `benchmark_show_config`.
BenchmarkResults ComputeBenchmarkResults(const ProfilerCollectPlugin& plugin, UtfStringView name);
// Average, low-1 % and low-0.1 % of the frame times (seconds); all 0 without samples.
void ComputeFrameRateStatistics(Vector<float> samples, BenchmarkResults& results);
// The fixed-width report: frame rates, then the sections and the settings when there are any.
UtfString FormatBenchmarkResults(const BenchmarkResults& results);

// Appends one `statisticValue` entry (floats as "%f", integers in decimal).
void AddStatisticValue(PTree& tree, UtfStringView key, std::uint32_t value);
void AddStatisticValue(PTree& tree, UtfStringView key, float value);
// The run's statistics as XML into the stream; false when the stream fails.
bool WriteBenchmarkDataFile(UtfStringView name, IOStream& stream, const BenchmarkSummary& summary);
// "<name>_LoadingTime" and the timed sections' totals into "<name>.zds" in the working directory.
bool WriteLoadingProfile(UtfStringView name, const ProfilerCollectPlugin& plugin, float loadingSeconds);

} // namespace Vant
