#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/vant/app/framework/port/CompositorGraphPort.h"
#include "engine/vant/app/framework/port/CompositorPort.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "engine/vant/app/framework/port/GuiPort.h"
#include "engine/vant/app/framework/port/GuiRenderBuffersPort.h"
#include "engine/vant/app/framework/port/OverlayPort.h"
#include "engine/vant/app/framework/port/RenderWindowPort.h"
#include "engine/vant/app/msm/StateLoopClock.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UtfString.h"

namespace RenderTest {

using AppTest::EventLog;

// A clock whose sleeps park the sleeping thread: each sleep jumps the time to its end and returns
// only once the test lets it. The render loop ends every idle iteration and every limited frame in
// a sleep, so the test moves it a known number of iterations at a time.
class ParkingClock final : public Vant::StateLoopClock {
public:
    static constexpr std::int64_t kStart = 1'000'000'000;

    std::int64_t Now() override {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_now;
    }

    void SleepUntil(std::int64_t time) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_sleeps.push_back(time - m_now);
        if (time > m_now)
            m_now = time;
        ++m_entered;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_free || m_allowed > 0; });
        if (!m_free)
            --m_allowed;
    }

    // Work done by the sleeping thread between two readings.
    void Advance(std::int64_t nanoseconds) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_now += nanoseconds;
    }

    // Waits until the thread has parked in its `count`th sleep.
    bool WaitParked(int count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_entered >= count; });
    }

    // Lets the parked thread go on until it parks `sleeps` sleeps later.
    bool Run(int sleeps = 1) {
        int target = 0;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_allowed += sleeps;
            target = m_entered + sleeps;
            m_changed.notify_all();
        }
        return WaitParked(target);
    }

    // Every sleep returns from now on.
    void Free() {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_free = true;
        m_changed.notify_all();
    }

    // Back to the start, once no thread uses the clock.
    void Reset() {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_now = kStart;
        m_sleeps.clear();
        m_entered = 0;
        m_allowed = 0;
        m_free = false;
    }

    int Entered() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_entered;
    }

    // The lengths of the sleeps, in nanoseconds.
    std::vector<std::int64_t> Sleeps() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_sleeps;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::int64_t m_now = kStart;
    std::vector<std::int64_t> m_sleeps;
    int m_entered = 0;
    int m_allowed = 0;
    bool m_free = false;
};

class FakeWindow final : public Vant::RenderWindowPort {
public:
    explicit FakeWindow(EventLog* log) : m_log(log) {}

    std::uint32_t GetWidth() const override { return width; }
    std::uint32_t GetHeight() const override { return height; }
    bool IsFullScreen() const override { return fullScreen; }
    bool IsBorderless() const override { return borderless; }
    bool CanDraw() const override { return canDraw.load(); }
    void SetMode(std::uint32_t newWidth, std::uint32_t newHeight, bool newFullScreen, bool newBorderless) override {
        width = newWidth;
        height = newHeight;
        fullScreen = newFullScreen;
        borderless = newBorderless;
        m_log->Add("set mode " + std::to_string(width) + "x" + std::to_string(height) + " " +
                   std::to_string(fullScreen) + std::to_string(borderless));
    }
    void Present() override { m_log->Add("present"); }
    void OnFocusGained() override { m_log->Add("window focus gained"); }
    void OnFocusLost() override { m_log->Add("window focus lost"); }
    void OnSuspend() override { m_log->Add("window suspend"); }
    void OnResume() override { m_log->Add("window resume"); }

    std::uint32_t width = 1280;
    std::uint32_t height = 720;
    bool fullScreen = false;
    bool borderless = false;
    std::atomic<bool> canDraw{true};

private:
    EventLog* m_log;
};

// A graph whose frame takes `work` nanoseconds of the clock.
class FakeGraph final : public Vant::CompositorGraphPort {
public:
    FakeGraph(ParkingClock* clock, std::int64_t work, std::atomic<int>* updates)
        : m_clock(clock), m_work(work), m_updates(updates) {}
    void Update(float) override {
        m_clock->Advance(m_work);
        ++*m_updates;
    }

private:
    ParkingClock* m_clock;
    std::int64_t m_work;
    std::atomic<int>* m_updates;
};

// Builds every compositor name but those in `unknown`.
class FakeCompositor final : public Vant::CompositorPort {
public:
    FakeCompositor(EventLog* log, ParkingClock* clock) : m_log(log), m_clock(clock) {}

    void DeleteDescriptionDatabase() override {}
    Vant::SharedPtr<Vant::CompositorGraphPort> CreateGraph(Vant::UtfStringView name, std::uint32_t width,
                                                           std::uint32_t height) override {
        const std::string text(name.data(), name.size());
        m_log->Add("create " + text + " " + std::to_string(width) + "x" + std::to_string(height));
        ++created;
        if (unknown.count(text))
            return Vant::SharedPtr<Vant::CompositorGraphPort>();
        return Vant::MakeShared<FakeGraph>(Vant::GetAllocatorCore(), m_clock, work.load(), &updates);
    }

    std::atomic<std::int64_t> work{0};
    std::atomic<int> created{0};
    std::atomic<int> updates{0};
    std::set<std::string> unknown;

private:
    EventLog* m_log;
    ParkingClock* m_clock;
};

// Hands out the frames the test adds.
class FakeScene final : public Vant::GraphicsScenePort {
public:
    bool HasFrame() const override { return !stopped.load() && frames.load() > 0; }
    void Stop() override { stopped = true; }
    void SetInterpolationDelay(float seconds) override { delay = seconds; }
    std::uint32_t GetGuiSlot() const override { return guiSlot.load(); }
    bool TakeFrame(std::int64_t loopTime, std::unique_lock<std::mutex>& frameLock) override {
        frameLock = std::unique_lock<std::mutex>(frameMutex);
        std::lock_guard<std::mutex> guard(m_mutex);
        loopTimes.push_back(loopTime);
        if (frames.load() <= 0)
            return false;
        --frames;
        return true;
    }

    std::vector<std::int64_t> LoopTimes() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return loopTimes;
    }

    std::atomic<int> frames{0};
    std::atomic<bool> stopped{false};
    std::atomic<float> delay{-1.0f};
    std::atomic<std::uint32_t> guiSlot{0};
    std::mutex frameMutex;

private:
    std::mutex m_mutex;
    std::vector<std::int64_t> loopTimes;
};

class FakeRenderBuffers final : public Vant::GuiRenderBuffersPort {
public:
    explicit FakeRenderBuffers(EventLog* log) : m_log(log) {}
    void LogUsage() const override { m_log->Add("gui buffers usage"); }

private:
    EventLog* m_log;
};

class RecordingOverlay final : public Vant::OverlayPort {
public:
    RecordingOverlay(EventLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void SetVisible(bool visible) override { m_log->Add(m_name + (visible ? " shown" : " hidden")); }
    void Update(float, Vant::GuiScenePort&) override { m_log->Add(m_name + " update"); }

private:
    EventLog* m_log;
    std::string m_name;
};

class FakeGui final : public Vant::GuiPort {
public:
    explicit FakeGui(EventLog* log) : m_log(log) {}
    Vant::UniquePtr<Vant::OverlayPort> CreateOverlay(const char* name) override {
        return Vant::MakeUnique<RecordingOverlay>(Vant::GetAllocatorCore(), m_log, name);
    }
    void ReleaseDebugScreenText() override {}
    void ClearCachedItems() override {}
    void RemoveLanguageCallback() override {}
    void ApplyPendingUpdates() override { m_log->Add("gui pending updates"); }
    Vant::UniquePtr<Vant::GuiRenderBuffersPort> CreateRenderBuffers(std::uint32_t renderableCapacity,
                                                                    std::uint32_t vertexCapacity) override {
        m_log->Add("gui buffers " + std::to_string(renderableCapacity) + " " + std::to_string(vertexCapacity));
        return Vant::MakeUnique<FakeRenderBuffers>(Vant::GetAllocatorCore(), m_log);
    }

private:
    EventLog* m_log;
};

} // namespace RenderTest
