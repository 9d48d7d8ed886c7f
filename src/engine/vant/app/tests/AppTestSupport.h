#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/app/msm/AppState.h"
#include "engine/vant/app/msm/StateLoopClock.h"
#include "vuz/vant/base/SharedPtr.h"

namespace AppTest {

// The state loop's clock counts nanoseconds.
inline constexpr std::int64_t kMillisecond = 1'000'000;

// Lines recorded from several threads, in the order they arrive.
class EventLog {
public:
    void Add(std::string line) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.push_back(std::move(line));
    }
    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_lines;
    }
    void Clear() {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// A door that threads wait at until the test opens it. The wait gives up after a long while so that
// a broken case fails instead of hanging the whole test run.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }
    bool Wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_opened.wait_for(lock, std::chrono::seconds(20), [this] { return m_open; });
    }
    bool IsOpen() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_open;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Polls until the condition holds; false when it never did within a long while.
inline bool WaitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A clock that only moves when told to: sleeping jumps to the wake-up time at once.
class FakeClock final : public Vant::StateLoopClock {
public:
    static constexpr std::int64_t kStart = 1'000'000'000;

    std::int64_t Now() override { return m_now.load(); }

    void SleepUntil(std::int64_t time) override {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_sleeps.push_back(time);
        }
        std::int64_t now = m_now.load();
        while (now < time && !m_now.compare_exchange_weak(now, time)) {
        }
    }

    void Advance(std::int64_t nanoseconds) { m_now += nanoseconds; }

    std::vector<std::int64_t> Sleeps() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_sleeps;
    }

private:
    std::atomic<std::int64_t> m_now{kStart};
    mutable std::mutex m_mutex;
    std::vector<std::int64_t> m_sleeps;
};

// A state whose hooks record into a log under its name and then run what the test set (before the
// state is entered).
class ScriptedState : public Vant::AppState {
public:
    VANT_SELF_AWARE_TYPE(ScriptedState)

    ScriptedState(EventLog* log, std::string name, bool mainThread = false, float updateRate = 30.0f)
        : m_log(log), m_name(std::move(name)) {
        SetMainThread(mainThread);
        SetUpdateRate(updateRate);
    }

    std::int32_t OnEnter() override {
        // Logged before counted: a test that waits for the count finds the line.
        enterThread = std::this_thread::get_id();
        m_log->Add(m_name + " enter");
        ++enters;
        return onEnter ? onEnter() : 0;
    }

    void OnUpdate(float dt) override {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_dts.push_back(dt);
        }
        ++updates;
        if (onUpdate)
            onUpdate(dt);
    }

    std::int32_t OnLeave() override {
        leaveThread = std::this_thread::get_id();
        m_log->Add(m_name + " leave");
        ++leaves;
        if (onLeave)
            onLeave();
        return 0;
    }

    std::vector<float> Dts() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_dts;
    }

    std::function<std::int32_t()> onEnter;
    std::function<void(float)> onUpdate;
    std::function<void()> onLeave;
    std::atomic<int> enters{0};
    std::atomic<int> updates{0};
    std::atomic<int> leaves{0};
    std::thread::id enterThread;
    std::thread::id leaveThread;

private:
    EventLog* m_log;
    std::string m_name;
    mutable std::mutex m_mutex;
    std::vector<float> m_dts;
};

inline Vant::SharedPtr<ScriptedState> MakeState(EventLog* log, const char* name, bool mainThread = false,
                                                float rate = 1000.0f) {
    return Vant::MakeShared<ScriptedState>(Vant::GetAllocatorCore(), log, name, mainThread, rate);
}

} // namespace AppTest
