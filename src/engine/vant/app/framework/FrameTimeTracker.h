#pragma once

#include <cstdint>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The lines of the frame-time display, each the mean of its last 30 values, and the frame times
// recorded for a benchmark. Lines are set on the render thread and read by the thread that draws
// the overlays; samples are added on the render thread and read by the benchmark's thread.
class FrameTimeTracker {
public:
    // Line ids of the rendering state.
    static constexpr std::int32_t kFpsLine = 0;
    static constexpr std::int32_t kRenderTimeLine = 1;
    static constexpr std::uint32_t kHistoryLength = 30;
    static constexpr std::uint32_t kReservedSamples = 10000;

    using LineVisitor = void (*)(void* userData, std::int32_t id, const char* format, float mean);

    FrameTimeTracker();
    ~FrameTimeTracker();
    FrameTimeTracker(const FrameTimeTracker&) = delete;
    FrameTimeTracker& operator=(const FrameTimeTracker&) = delete;

    // The process's tracker, made on first use.
    static FrameTimeTracker& GetInstance();

    // `format` is a printf format with one float; it must outlive the line.
    void SetLine(std::int32_t id, float value, const char* format);
    void RemoveLine(std::int32_t id);
    // Every line in ascending id order with the mean of its history (0 when empty), under the line
    // lock: the visitor must not call back into the tracker.
    void VisitLines(LineVisitor visitor, void* userData) const;

    // Clears the samples and records from now on.
    void StartRecording();
    bool IsRecording() const;
    Vector<float> GetSamples() const;
    std::size_t GetSampleCapacity() const;

    // The render loop's report of a drawn frame's time: the profiler's "RenderTime" plot, a sample
    // while recording, and the render-time and frame-rate lines.
    void ReportRenderTime(std::uint64_t microseconds);

private:
    struct Impl;
    UniquePtr<Impl> m_impl;
};

} // namespace Vant
