#pragma once

#include <atomic>
#include <cfloat>
#include <cstdint>
#include <map>
#include <shared_mutex>
#include <thread>
#include <utility>

#include "vuz/vant/base/ProfilerPlugin.h"

namespace Vant {

// Keeps per-thread statistics of every scope and plotted value, folds them per frame and merges them
// on request. Keys are the addresses of the names.
class ProfilerCollectPlugin : public ProfilerPlugin {
public:
    struct Statistics {
        std::uint64_t key = 0;
        std::int32_t isValue = 0;
        float callMin = FLT_MAX;
        float callMax = FLT_MIN;
        float callAverage = 0.0f;
        float last = 0.0f;
        std::uint32_t frames = 0;
        float frameMin = FLT_MAX;
        float frameMax = FLT_MIN;
        float frameAverage = 0.0f;
        float frameTotal = 0.0f;
        float lastFrame = 0.0f;
        float frameCallsMin = FLT_MAX;
        float frameCallsMax = FLT_MIN;
        float frameCallsAverage = 0.0f;
        float frameCalls = 0.0f;
        float foldedCalls = 0.0f;
        float total = 0.0f;
        float count = 0.0f;
        std::int32_t level = 0;
        std::uint64_t parent = 0;
        std::uint32_t userValue = 0;
        std::uint32_t lastFoldedFrame = 0;

        // Back to the initial measurements; identity (key, kind, level, parent, user value) stays.
        void ResetMeasurements();
    };

    struct Range {
        float min = FLT_MAX;
        float max = FLT_MIN;
        float value = 0.0f;
    };

    using StatisticsMap = std::map<std::uint64_t, Statistics>;

    ProfilerCollectPlugin();
    ~ProfilerCollectPlugin() override;

    void BeginFrame(const char* frame) override;
    void EndFrame(const char* frame) override;
    void BeginThreadFrame(const char* frame) override;
    void EndThreadFrame(const char* frame) override;
    void BeginScope(const char* name, std::uint32_t userValue) override;
    void EndScope(const char* name) override;
    void Plot(const char* name, float value, std::uint32_t flags) override;

    // Records of all threads merged by key; frames that were never counted are left out.
    StatisticsMap Snapshot() const;

    template <class Callable> void ForEach(Callable&& callable) const {
        const StatisticsMap snapshot = Snapshot();
        for (const auto& entry : snapshot)
            callable(entry.second);
    }

    void Reset();

    // The records of one thread within one frame, unmerged (per-frame folding shows here).
    StatisticsMap GetThreadStatistics(std::thread::id thread, const char* frame) const;

    std::pair<Range, Range> GetRanges() const { return {m_ranges[0], m_ranges[1]}; }

    struct ThreadFrame {
        std::uint64_t frameKey = 0;
        StatisticsMap statistics;
        std::atomic<std::uint32_t>* counter = nullptr;
    };
    struct ThreadState;

private:
    ThreadState& GetThreadState();
    Statistics& FindOrInsert(ThreadFrame& frame, std::uint64_t key, std::int32_t isValue, std::uint32_t userValue);

    const std::uint64_t m_id;
    mutable std::shared_mutex m_lock;
    std::map<std::uint64_t, std::atomic<std::uint32_t>> m_frameCounters;
    std::map<std::pair<std::thread::id, std::uint64_t>, ThreadFrame> m_threadFrames;
    Range m_ranges[2];
};

} // namespace Vant
