#include "engine/vant/app/framework/FrameTimeTracker.h"

#include <mutex>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/FlatMap.h"

namespace Vant {
namespace {

constexpr std::uint32_t kRenderTimePlotFlags = 16;
constexpr const char* kFpsFormat = "FPS: %.1f";
constexpr const char* kRenderTimeFormat = "Render time: %.2f ms";

} // namespace

struct FrameTimeTracker::Impl {
    mutable std::mutex lineLock;
    FlatMap<std::int32_t, Deque<float>> histories;
    FlatMap<std::int32_t, const char*> formats;
    mutable std::mutex sampleLock;
    Vector<float> samples;
    bool recording = false;
};

FrameTimeTracker::FrameTimeTracker() : m_impl(MakeUnique<Impl>(GetAllocatorCore())) {
    std::lock_guard<std::mutex> guard(m_impl->sampleLock);
    m_impl->samples.reserve(kReservedSamples);
}

FrameTimeTracker::~FrameTimeTracker() = default;

FrameTimeTracker& FrameTimeTracker::GetInstance() { return *GetSingletonRegistry()->GetOrCreate<FrameTimeTracker>(); }

void FrameTimeTracker::SetLine(std::int32_t id, float value, const char* format) {
    std::lock_guard<std::mutex> guard(m_impl->lineLock);
    m_impl->formats.insert_or_assign(id, format);
    Deque<float>& history = m_impl->histories[id];
    history.push_back(value);
    if (history.size() > kHistoryLength)
        history.pop_front();
}

void FrameTimeTracker::RemoveLine(std::int32_t id) {
    std::lock_guard<std::mutex> guard(m_impl->lineLock);
    m_impl->histories.erase(id);
    m_impl->formats.erase(id);
}

void FrameTimeTracker::VisitLines(LineVisitor visitor, void* userData) const {
    std::lock_guard<std::mutex> guard(m_impl->lineLock);
    for (const auto& [id, history] : m_impl->histories) {
        double sum = 0.0;
        for (float value : history)
            sum += value;
        const float mean = history.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(history.size()));
        const auto format = m_impl->formats.find(id);
        visitor(userData, id, format == m_impl->formats.end() ? "" : format->second, mean);
    }
}

void FrameTimeTracker::StartRecording() {
    std::lock_guard<std::mutex> guard(m_impl->sampleLock);
    m_impl->recording = true;
    m_impl->samples.clear();
}

bool FrameTimeTracker::IsRecording() const {
    std::lock_guard<std::mutex> guard(m_impl->sampleLock);
    return m_impl->recording;
}

Vector<float> FrameTimeTracker::GetSamples() const {
    std::lock_guard<std::mutex> guard(m_impl->sampleLock);
    return m_impl->samples;
}

std::size_t FrameTimeTracker::GetSampleCapacity() const {
    std::lock_guard<std::mutex> guard(m_impl->sampleLock);
    return m_impl->samples.capacity();
}

void FrameTimeTracker::ReportRenderTime(std::uint64_t microseconds) {
    Profiler::Plot("RenderTime", static_cast<float>(microseconds), kRenderTimePlotFlags);
    const float dt = static_cast<float>(static_cast<double>(microseconds) * 0.000001);
    {
        std::lock_guard<std::mutex> guard(m_impl->sampleLock);
        if (m_impl->recording)
            m_impl->samples.push_back(dt);
    }
    SetLine(kRenderTimeLine, dt * 1000.0f, kRenderTimeFormat);
    // Two frames within one microsecond have no rate; an infinity would spoil the mean for 30 frames.
    if (dt > 0.0f)
        SetLine(kFpsLine, 1.0f / dt, kFpsFormat);
}

} // namespace Vant
