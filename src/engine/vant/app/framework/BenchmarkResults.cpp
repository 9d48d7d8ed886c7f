#include "engine/vant/app/framework/BenchmarkResults.h"
#include "vuz/vant/base/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/framework/port/LocalizationPort.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/ProfilerCollectPlugin.h"
#include "vuz/vant/base/StringUtils.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/config/DisplayNameAttribute.h"
#include "vuz/vant/config/StringWithLocalizationListAttribute.h"
#include "vuz/vant/config/VisibleIfEqualAttribute.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeWriterXml.h"

namespace Vant {
namespace {

constexpr const char* kLoadingProfileLocation = "engine/vant/app/framework/benchmark/LoadingProfilerWriter";
constexpr int kReportLabelWidth = 29;
constexpr int kReportCellWidth = 15;
constexpr int kReportRuleWidth = 80;

// Slowest first: the mean of the first k samples, k = floor(n * fraction), at least 1.
float MeanOfSlowest(const Vector<float>& sorted, double fraction) {
    std::size_t k = static_cast<std::size_t>(std::floor(static_cast<double>(sorted.size()) * fraction));
    k = std::max<std::size_t>(k, 1);
    float sum = 0.0f;
    for (std::size_t i = 0; i < k; ++i)
        sum += sorted[i];
    return sum / static_cast<float>(k);
}

std::uint64_t TruncateStatistic(float value, bool timed) {
    // Seconds to microseconds; a negative or non-finite figure has no integer form.
    const double scaled = timed ? static_cast<double>(value) * 1000000.0 : static_cast<double>(value);
    if (!(scaled >= 0.0) || scaled >= 18446744073709551615.0)
        return 0;
    return static_cast<std::uint64_t>(scaled);
}

void AppendSectionEntries(const ProfilerCollectPlugin& plugin, BenchmarkResults& results) {
    Vector<UtfString> parts;
    StringUtils::Split(parts, GetFrameworkConfigVariables().benchmarkShowSections.Get(), ",", true);
    Map<UtfString, UtfString> displayNames;
    for (const UtfString& part : parts) {
        Vector<UtfString> pieces;
        StringUtils::Split(pieces, part, "=", false);
        if (pieces.size() == 1)
            displayNames[pieces[0]] = pieces[0];
        else if (pieces.size() == 2)
            displayNames[pieces[1]] = pieces[0];
    }
    if (displayNames.empty())
        return;
    ForEachProfileSection(plugin, [&](const ProfileSection& section) {
        const auto found = displayNames.find(UtfString(section.name));
        if (found == displayNames.end() || section.samplesCaught == 0.0f)
            return;
        const bool timed = section.kind == 0;
        results.sections.push_back({found->second, TruncateStatistic(section.sampleMin, timed),
                                    TruncateStatistic(section.sampleMax, timed),
                                    TruncateStatistic(section.sampleAverage, timed)});
    });
}

void AppendConfigEntries(BenchmarkResults& results) {
    Vector<UtfString> names;
    StringUtils::Split(names, GetFrameworkConfigVariables().benchmarkShowConfig.Get(), ",", true);
    const ConfigVarRegistry& registry = *ConfigVarRegistry::GetInstance();
    for (const UtfString& name : names) {
        const ConfigVariableBase* variable = registry.Find(name);
        if (!variable)
            continue;
        if (const auto* visible = variable->FindAttribute<VisibleIfEqualAttribute>()) {
            const ConfigVariableBase* other = registry.Find(visible->GetVariableName());
            if (other && other->GetValueString() != visible->GetValue())
                continue;
        }
        BenchmarkConfigEntry entry;
        const auto* displayName = variable->FindAttribute<DisplayNameAttribute>();
        entry.displayName = displayName ? displayName->GetKey() : variable->GetName();
        entry.value = variable->GetValueString();
        if (const auto* list = variable->FindAttribute<StringWithLocalizationListAttribute>()) {
            const Vector<UtfString>& values = list->GetValues();
            const Vector<UtfString>& labels = list->GetLabels();
            for (std::size_t i = 0; i < values.size() && i < labels.size(); ++i) {
                if (values[i] == entry.value) {
                    entry.value = labels[i];
                    break;
                }
            }
        }
        results.configuration.push_back(std::move(entry));
    }
}

void AppendReportRepeated(UtfString& out, int count, char c) {
    for (int i = 0; i < count; ++i)
        out += c;
}

void AppendReportPadded(UtfString& out, UtfStringView text, int width, bool left) {
    const int padding = width - static_cast<int>(text.size());
    if (!left && padding > 0)
        AppendReportRepeated(out, padding, ' ');
    out.append(text);
    if (left && padding > 0)
        AppendReportRepeated(out, padding, ' ');
}

void AppendReportRow(UtfString& out, UtfStringView label, std::initializer_list<UtfStringView> cells) {
    AppendReportPadded(out, label, kReportLabelWidth, true);
    for (UtfStringView cell : cells)
        AppendReportPadded(out, cell, kReportCellWidth, false);
    out += "\n";
}

// The line break written in a field of 80 filled with '-': the dashes fall on the side the field's
// alignment leaves free.
void AppendReportRule(UtfString& out, bool left) {
    if (left) {
        out += "\n";
        AppendReportRepeated(out, kReportRuleWidth - 1, '-');
    } else {
        AppendReportRepeated(out, kReportRuleWidth - 1, '-');
        out += "\n";
    }
}

UtfString FormatReportFixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return UtfString(text);
}

UtfString MakeStatisticKey(UtfStringView name, UtfStringView middle, const char* suffix) {
    UtfString key(name);
    key.append(middle);
    key += suffix;
    return key;
}

} // namespace

void ForEachProfileSection(const ProfilerCollectPlugin& plugin,
                           const std::function<void(const ProfileSection&)>& visit) {
    const ProfilerCollectPlugin::StatisticsMap snapshot = plugin.Snapshot();
    for (const auto& [key, statistics] : snapshot) {
        ProfileSection section;
        // Keys are the addresses of the names.
        section.name = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(key));
        section.kind = statistics.isValue;
        section.sampleMin = statistics.callMin;
        section.sampleMax = statistics.callMax;
        section.sampleAverage = statistics.callAverage;
        section.frameMin = statistics.frameMin;
        section.frameMax = statistics.frameMax;
        section.frameAverage = statistics.frameAverage;
        section.total = statistics.total;
        section.samplesCaught = statistics.count;
        visit(section);
    }
}

void ComputeFrameRateStatistics(Vector<float> samples, BenchmarkResults& results) {
    results.averageFrameTime = 0.0f;
    results.low1FrameTime = 0.0f;
    results.low01FrameTime = 0.0f;
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end(), [](float a, float b) { return a > b; });
    float sum = 0.0f;
    for (float sample : samples)
        sum += sample;
    results.averageFrameTime = sum / static_cast<float>(samples.size());
    results.low1FrameTime = MeanOfSlowest(samples, 0.01);
    results.low01FrameTime = MeanOfSlowest(samples, 0.001);
}

BenchmarkResults ComputeBenchmarkResults(const ProfilerCollectPlugin& plugin, UtfStringView name) {
    BenchmarkResults results;
    results.name = UtfString(name);
    ComputeFrameRateStatistics(FrameTimeTracker::GetInstance().GetSamples(), results);
    AppendConfigEntries(results);
    AppendSectionEntries(plugin, results);
    return results;
}

UtfString FormatBenchmarkResults(const BenchmarkResults& results) {
    UtfString out;
    AppendReportRow(out, "Framerate (higher is better)", {"Avg [fps]", "Low 1%", "Low 0.1%"});
    AppendReportRule(out, false);
    // No frames: 1/0 prints as "inf".
    const auto fps = [](float frameTime) { return FormatReportFixed2(1.0 / static_cast<double>(frameTime)); };
    const UtfString average = fps(results.averageFrameTime);
    const UtfString low1 = fps(results.low1FrameTime);
    const UtfString low01 = fps(results.low01FrameTime);
    AppendReportRow(out, "", {average, low1, low01});
    if (!results.sections.empty()) {
        out += "\n";
        AppendReportRow(out, "Sections (lower is better)", {"Avg [ms]"});
        AppendReportRule(out, false);
        for (const BenchmarkSectionEntry& entry : results.sections) {
            const UtfString milliseconds = FormatReportFixed2(static_cast<double>(entry.average) * 0.001);
            AppendReportRow(out, entry.displayName, {milliseconds});
        }
    }
    if (!results.configuration.empty()) {
        out += "\n";
        AppendReportRow(out, "Config", {});
        AppendReportRule(out, true);
        out += "\n";
        const LocalizationPort& dictionary = LocalizationPort::Get();
        for (const BenchmarkConfigEntry& entry : results.configuration) {
            const UtfString value = dictionary.Translate(entry.value, "ENGLISH");
            AppendReportRow(out, dictionary.Translate(entry.displayName, "ENGLISH"), {value});
        }
    }
    return out;
}

void AddStatisticValue(PTree& tree, UtfStringView key, std::uint32_t value) {
    PTree& entry = tree.AddChild("statisticValue", PTree());
    entry.SetAttribute("key", key);
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    entry.SetAttribute("value", text);
}

void AddStatisticValue(PTree& tree, UtfStringView key, float value) {
    PTree& entry = tree.AddChild("statisticValue", PTree());
    entry.SetAttribute("key", key);
    // The largest float in "%f" takes 46 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    entry.SetAttribute("value", text);
}

bool WriteBenchmarkDataFile(UtfStringView name, IOStream& stream, const BenchmarkSummary& summary) {
    PTree tree;
    if (summary.plugin) {
        ForEachProfileSection(*summary.plugin, [&](const ProfileSection& section) {
            if (!(section.samplesCaught > 0.0f))
                return;
            UtfString middle("_");
            middle += section.name;
            if (section.kind == 0) {
                AddStatisticValue(tree, MakeStatisticKey(name, middle, "_ft_avg"), section.frameAverage * 1000000.0f);
                AddStatisticValue(tree, MakeStatisticKey(name, middle, "_ft_max"), section.frameMax * 1000000.0f);
                if (section.memoryMax != 0) {
                    AddStatisticValue(tree, MakeStatisticKey(name, middle, "_memory_min"), section.memoryMin);
                    AddStatisticValue(tree, MakeStatisticKey(name, middle, "_memory_avg"), section.memoryAverage);
                    AddStatisticValue(tree, MakeStatisticKey(name, middle, "_memory_max"), section.memoryMax);
                }
                AddStatisticValue(tree, MakeStatisticKey(name, middle, "_samples_caught"), section.samplesCaught);
            } else {
                AddStatisticValue(tree, MakeStatisticKey(name, middle, "_min"), section.frameMin);
                AddStatisticValue(tree, MakeStatisticKey(name, middle, "_sample_avg"), section.sampleAverage);
                AddStatisticValue(tree, MakeStatisticKey(name, middle, "_avg"), section.frameAverage);
                AddStatisticValue(tree, MakeStatisticKey(name, middle, "_max"), section.frameMax);
            }
        });
    }
    // The plug-in tracks no memory: its memory figures keep their starting values.
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_total_memory_min"), FLT_MAX);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_total_memory_avg"), 0.0f);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_total_memory_max"), FLT_MIN);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_alloc_count_min"), FLT_MAX);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_alloc_count_avg"), 0.0f);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_alloc_count_max"), FLT_MIN);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_vmem_size"),
                      static_cast<std::uint32_t>(summary.privateUsage >> 20));
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_malloc_size"),
                      static_cast<std::uint32_t>(summary.workingSet >> 20));
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_frame_count"), summary.frameCount);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_frame_time_avg"), summary.averageFrameTimeMs);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_frame_time_low1"), summary.low1FrameTimeMs);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_frame_time_low01"), summary.low01FrameTimeMs);
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_benchmark_time"), summary.runTimeSeconds);
    return PTreeWriterXml(tree, stream);
}

bool WriteLoadingProfile(UtfStringView name, const ProfilerCollectPlugin& plugin, float loadingSeconds) {
    PTree tree;
    AddStatisticValue(tree, MakeStatisticKey(name, "", "_LoadingTime"), loadingSeconds * 1000.0f);
    UtfString path(name);
    path += ".zds";
    PathUtils::ToNativeSeparators(path);
    Log(("Creating loading profiling data file: " + path).c_str(), kLoadingProfileLocation);
    ForEachProfileSection(plugin, [&](const ProfileSection& section) {
        if (section.kind != 0 || !(section.samplesCaught > 0.0f))
            return;
        UtfString middle("_");
        middle += section.name;
        AddStatisticValue(tree, MakeStatisticKey(name, middle, "_ft_sum"), section.total * 1000.0f);
        AddStatisticValue(tree, MakeStatisticKey(name, middle, "_samples_caught"), section.samplesCaught);
    });
    MemoryStream xml;
    if (!PTreeWriterXml(tree, xml) ||
        !FileSystem::ReplaceFileContent(path.c_str(), xml.GetData(), static_cast<std::size_t>(xml.GetSize()))) {
        Log(("[WARNING] loading profile not written: " + path).c_str(), kLoadingProfileLocation);
        return false;
    }
    return true;
}

} // namespace Vant
