#include "vuz/vant/base/ProfilerCollectPlugin.h"

#include <memory>
#include <mutex>
#include <vector>

#include "vuz/vant/base/Stopwatch.h"

namespace Vant {

namespace {

constexpr int kMaxDepth = 20;

std::uint64_t KeyOf(const char* name) { return reinterpret_cast<std::uintptr_t>(name); }

void Measure(ProfilerCollectPlugin::Statistics& s, float x) {
    const float n = s.count;
    s.count = n + 1.0f;
    s.last = x;
    if (x < s.callMin)
        s.callMin = x;
    if (x > s.callMax)
        s.callMax = x;
    s.callAverage = (n * s.callAverage + x) / (n + 1.0f);
    s.total += x;
    s.frameTotal += x;
    s.frameCalls += 1.0f;
}

std::atomic<std::uint64_t> g_nextPluginId{1};

} // namespace

// Per thread and per plug-in: the open frames and the running scope stopwatches. Depths run past the
// stacks' size only when callers nest deeper than they may; such levels are then not measured.
struct ProfilerCollectPlugin::ThreadState {
    std::uint64_t currentScope = 0;
    ThreadFrame* frames[kMaxDepth] = {};
    int frameDepth = -1;
    Stopwatch watches[kMaxDepth];
    int watchDepth = 0;

    ThreadFrame* CurrentFrame() const {
        return frameDepth >= 0 && frameDepth < kMaxDepth ? frames[frameDepth] : nullptr;
    }
};

void ProfilerCollectPlugin::Statistics::ResetMeasurements() {
    callMin = FLT_MAX;
    callMax = FLT_MIN;
    callAverage = 0.0f;
    last = 0.0f;
    frames = 0;
    frameMin = FLT_MAX;
    frameMax = FLT_MIN;
    frameAverage = 0.0f;
    frameTotal = 0.0f;
    lastFrame = 0.0f;
    frameCallsMin = FLT_MAX;
    frameCallsMax = FLT_MIN;
    frameCallsAverage = 0.0f;
    frameCalls = 0.0f;
    foldedCalls = 0.0f;
    total = 0.0f;
    count = 0.0f;
    lastFoldedFrame = 0;
}

ProfilerCollectPlugin::ProfilerCollectPlugin() : m_id(g_nextPluginId.fetch_add(1)) {}

ProfilerCollectPlugin::~ProfilerCollectPlugin() = default;

ProfilerCollectPlugin::ThreadState& ProfilerCollectPlugin::GetThreadState() {
    // Keyed by a serial number rather than the address, so that a plug-in made where an old one
    // lived does not inherit that one's open frames.
    struct Entry {
        std::uint64_t id;
        std::unique_ptr<ThreadState> state;
    };
    thread_local std::vector<Entry> states;
    thread_local std::size_t lastIndex = 0;
    if (lastIndex < states.size() && states[lastIndex].id == m_id)
        return *states[lastIndex].state;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].id == m_id) {
            lastIndex = i;
            return *states[i].state;
        }
    }
    states.push_back({m_id, std::make_unique<ThreadState>()});
    lastIndex = states.size() - 1;
    return *states.back().state;
}

ProfilerCollectPlugin::Statistics& ProfilerCollectPlugin::FindOrInsert(ThreadFrame& frame, std::uint64_t key,
                                                                       std::int32_t isValue, std::uint32_t userValue) {
    // Only this thread inserts into its own frame record, so the first lookup needs no lock.
    auto it = frame.statistics.find(key);
    if (it != frame.statistics.end())
        return it->second;
    std::unique_lock lock(m_lock);
    it = frame.statistics.find(key);
    if (it == frame.statistics.end()) {
        Statistics s;
        s.key = key;
        s.isValue = isValue;
        s.userValue = userValue;
        it = frame.statistics.emplace(key, s).first;
    }
    return it->second;
}

void ProfilerCollectPlugin::BeginFrame(const char* frame) {
    ThreadState& state = GetThreadState();
    ++state.frameDepth;
    if (state.frameDepth >= kMaxDepth)
        return;
    const std::uint64_t key = KeyOf(frame);
    ThreadFrame* record;
    {
        std::unique_lock lock(m_lock);
        auto counter = m_frameCounters.try_emplace(key, 0u).first;
        auto [it, inserted] = m_threadFrames.try_emplace({std::this_thread::get_id(), key});
        if (inserted) {
            it->second.frameKey = key;
            it->second.counter = &counter->second;
        }
        record = &it->second;
    }
    state.frames[state.frameDepth] = record;
}

void ProfilerCollectPlugin::BeginThreadFrame(const char* frame) { BeginFrame(frame); }

void ProfilerCollectPlugin::EndThreadFrame(const char* frame) {
    {
        std::shared_lock lock(m_lock);
        auto it = m_frameCounters.find(KeyOf(frame));
        if (it != m_frameCounters.end())
            it->second.fetch_add(1, std::memory_order_relaxed);
    }
    EndFrame(frame);
}

void ProfilerCollectPlugin::EndFrame(const char* frame) {
    ThreadState& state = GetThreadState();
    if (state.frameDepth < 0)
        return;
    if (ThreadFrame* record = state.CurrentFrame()) {
        std::uint32_t c;
        {
            std::shared_lock lock(m_lock);
            auto it = m_frameCounters.find(KeyOf(frame));
            c = it != m_frameCounters.end() ? it->second.load(std::memory_order_relaxed)
                                            : record->counter->load(std::memory_order_relaxed);
        }
        for (auto& entry : record->statistics) {
            Statistics& s = entry.second;
            if (c == s.lastFoldedFrame || c == 0 || !(s.last > 0.0f))
                continue;
            const float f = static_cast<float>(s.frames);
            s.frames += 1;
            s.lastFoldedFrame = c;
            if (s.frameTotal < s.frameMin)
                s.frameMin = s.frameTotal;
            if (s.frameTotal > s.frameMax)
                s.frameMax = s.frameTotal;
            s.frameAverage = (f * s.frameAverage + s.frameTotal) / (f + 1.0f);
            s.lastFrame = s.frameTotal;
            if (s.frameCalls < s.frameCallsMin)
                s.frameCallsMin = s.frameCalls;
            if (s.frameCalls > s.frameCallsMax)
                s.frameCallsMax = s.frameCalls;
            s.frameCallsAverage = (f * s.frameCallsAverage + s.frameCalls) / (f + 1.0f);
            s.foldedCalls += s.frameCalls;
            s.frameTotal = 0.0f;
            s.frameCalls = 0.0f;
            s.last = 0.0f;
        }
    }
    --state.frameDepth;
}

void ProfilerCollectPlugin::BeginScope(const char* name, std::uint32_t userValue) {
    ThreadState& state = GetThreadState();
    ThreadFrame* frame = state.CurrentFrame();
    if (!frame)
        return;
    const std::uint64_t key = KeyOf(name);
    Statistics& s = FindOrInsert(*frame, key, 0, userValue);
    s.parent = state.currentScope;
    state.currentScope = key;
    s.level = state.watchDepth;
    if (state.watchDepth < kMaxDepth)
        state.watches[state.watchDepth].Start();
    ++state.watchDepth;
}

void ProfilerCollectPlugin::EndScope(const char* name) {
    ThreadState& state = GetThreadState();
    ThreadFrame* frame = state.CurrentFrame();
    if (!frame)
        return;
    auto it = frame->statistics.find(KeyOf(name));
    // A scope that began before its thread opened a frame has no running stopwatch.
    if (it == frame->statistics.end() || state.watchDepth <= 0)
        return;
    --state.watchDepth;
    Statistics& s = it->second;
    if (state.watchDepth < kMaxDepth) {
        Stopwatch& watch = state.watches[state.watchDepth];
        watch.Stop();
        Measure(s, watch.GetElapsedSeconds());
    }
    state.currentScope = s.parent;
}

void ProfilerCollectPlugin::Plot(const char* name, float value, std::uint32_t flags) {
    ThreadState& state = GetThreadState();
    ThreadFrame* frame = state.CurrentFrame();
    if (!frame)
        return;
    Statistics& s = FindOrInsert(*frame, KeyOf(name), flags != 0 ? 1 : 0, flags);
    Measure(s, value);
    s.level = state.frameDepth;
}

ProfilerCollectPlugin::StatisticsMap ProfilerCollectPlugin::Snapshot() const {
    std::shared_lock lock(m_lock);
    std::map<std::uint64_t, StatisticsMap> byFrame;
    for (const auto& [id, frame] : m_threadFrames) {
        StatisticsMap& merged = byFrame[frame.frameKey];
        for (const auto& [key, s] : frame.statistics) {
            auto [it, inserted] = merged.try_emplace(key);
            Statistics& m = it->second;
            if (inserted) {
                m.key = s.key;
                m.isValue = s.isValue;
                m.userValue = s.userValue;
            }
            m.count += s.count;
            m.total += s.total;
            m.frames += s.frames;
            if (s.callMin < m.callMin)
                m.callMin = s.callMin;
            if (s.frameMin < m.frameMin)
                m.frameMin = s.frameMin;
            if (s.callMax > m.callMax)
                m.callMax = s.callMax;
            if (s.frameMax > m.frameMax)
                m.frameMax = s.frameMax;
        }
    }
    StatisticsMap result;
    for (auto& [frameKey, merged] : byFrame) {
        auto counter = m_frameCounters.find(frameKey);
        const std::uint32_t c = counter != m_frameCounters.end() ? counter->second.load() : 0;
        if (c == 0)
            continue;
        for (auto& [key, m] : merged) {
            if (!(m.count > 0.0f))
                continue;
            m.callAverage = m.total / m.count;
            m.frameAverage = m.total / static_cast<float>(c);
            result.try_emplace(key, m);
        }
    }
    return result;
}

ProfilerCollectPlugin::StatisticsMap ProfilerCollectPlugin::GetThreadStatistics(std::thread::id thread,
                                                                                const char* frame) const {
    std::shared_lock lock(m_lock);
    auto it = m_threadFrames.find({thread, KeyOf(frame)});
    return it != m_threadFrames.end() ? it->second.statistics : StatisticsMap();
}

void ProfilerCollectPlugin::Reset() {
    std::unique_lock lock(m_lock);
    for (auto& [id, frame] : m_threadFrames)
        for (auto& [key, s] : frame.statistics)
            s.ResetMeasurements();
    for (auto& [key, counter] : m_frameCounters)
        counter.store(0);
}

} // namespace Vant
