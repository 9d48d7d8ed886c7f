#include "engine/vant/app/framework/BenchmarkState.h"

#include <cstdio>

#include "engine/vant/app/framework/BenchmarkResults.h"
#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "vuz/vant/base/FileSystem.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/LogicTime.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/ProfilerCollectPlugin.h"
#include "vuz/vant/math/ProcessMemoryCounters.h"

namespace Vant {
namespace {

constexpr const char* kBenchmarkLocation = "engine/vant/app/framework/benchmark/BenchmarkState";

std::int64_t SecondsToMicroseconds(float seconds) {
    return static_cast<std::int64_t>(static_cast<double>(seconds) * 1000000.0);
}

void LogBenchmarkMarker(const char* marker, const UtfString& name) {
    UtfString line(marker);
    line += name;
    Log(line.c_str(), kBenchmarkLocation, true);
}

} // namespace

BenchmarkState::BenchmarkState(ProfilerCollectPlugin* plugin, UtfStringView name, float length, float delay,
                               QuitRequest requestQuit)
    : m_length(length), m_delay(delay), m_name(name), m_plugin(plugin), m_requestQuit(std::move(requestQuit)) {
    SetMainThread(true);
}

BenchmarkState::~BenchmarkState() {
    m_startTimer.armed = false;
    m_endTimer.armed = false;
}

UtfString BenchmarkState::GetDataFilePath() const {
    UtfString path = m_dataFolder;
    if (!path.empty() && path[path.size() - 1] != '/')
        path += "/";
    path += m_name;
    path += ".zds";
    PathUtils::ToNativeSeparators(path);
    return path;
}

std::int32_t BenchmarkState::OnEnter() {
    m_pingAccumulator = 0.0f;
    m_pingInterval = 5.0f;
    const std::int64_t now = static_cast<std::int64_t>(GetLogicTime());
    m_startTimer = Timer{true, now, now + SecondsToMicroseconds(m_delay)};
    m_endTimer = Timer{true, now, now + SecondsToMicroseconds(m_length + m_delay)};
    LogBenchmarkMarker("#BENCHMARK_START: ", m_name);
    return 0;
}

void BenchmarkState::OnUpdate(float dt) {
    const std::int64_t now = static_cast<std::int64_t>(GetLogicTime());
    if (m_startTimer.armed) {
        if (now >= m_startTimer.deadline) {
            m_startTimer.armed = false;
            FrameTimeTracker::GetInstance().StartRecording();
            if (m_plugin)
                m_plugin->Reset();
        }
        return;
    }
    if (m_endTimer.armed) {
        if (now >= m_endTimer.deadline)
            FinishRun();
        return;
    }
    m_pingAccumulator += dt;
    if (m_pingAccumulator >= m_pingInterval) {
        LogBenchmarkMarker("#BENCHMARK_PING: ", m_name);
        m_pingAccumulator = 0.0f;
    }
}

void BenchmarkState::FinishRun() {
    LogBenchmarkMarker("#BENCHMARK_END: ", m_name);
    const UtfString path = GetDataFilePath();
    ProfilerCollectPlugin empty;
    const ProfilerCollectPlugin& plugin = m_plugin ? *m_plugin : empty;
    const BenchmarkResults results = ComputeBenchmarkResults(plugin, m_name);

    BenchmarkSummary summary;
    summary.averageFrameTimeMs = results.averageFrameTime * 1000.0f;
    summary.low1FrameTimeMs = results.low1FrameTime * 1000.0f;
    summary.low01FrameTimeMs = results.low01FrameTime * 1000.0f;
    summary.frameCount = 0.0f;
    summary.runTimeSeconds = static_cast<float>(static_cast<double>(m_endTimer.deadline - m_endTimer.entry) * 0.000001);
    const ProcessMemoryCounters memory = GetProcessMemoryCounters();
    summary.peakWorkingSet = memory.peakWorkingSet;
    summary.workingSet = memory.workingSet;
    summary.privateUsage = memory.privateUsage;
    summary.plugin = &plugin;
    // Written whole under a temporary name and renamed: an interrupted run leaves no half file.
    MemoryStream xml;
    if (!WriteBenchmarkDataFile(m_name, xml, summary) ||
        !FileSystem::ReplaceFileContent(path.c_str(), xml.GetData(), static_cast<std::size_t>(xml.GetSize())))
        Log(("[WARNING] benchmark data file not written: " + path).c_str(), kBenchmarkLocation);

    m_endTimer.armed = false;
    if (!results.sections.empty())
        ShowResults(results);
    else
        SetRunState(kLeaving);
}

void BenchmarkState::ShowResults(const BenchmarkResults& results) {
    const UtfString report = FormatBenchmarkResults(results);
    Log(report.c_str(), kBenchmarkLocation, true);
    const UtfString title = UtfString::Format("Benchmark results: %s", m_name.c_str());
    if (m_dialog) {
        m_dialog(title, report);
    } else {
        // No window here: the dialog is its text on standard error.
        std::fprintf(stderr, "%s\n%s", title.c_str(), report.c_str());
        std::fflush(stderr);
    }
    SetRunState(kLeaving);
}

std::int32_t BenchmarkState::OnLeave() {
    if (m_requestQuit)
        m_requestQuit();
    return 0;
}

} // namespace Vant
