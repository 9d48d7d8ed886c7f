#include "engine/vant/app/msm/AppState.h"

#include <mutex>
#include <thread>

#include "engine/vant/app/msm/StateLoopClock.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/ProfilerThreadScope.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/concurrent/ThreadHelpers.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {
namespace {

constexpr const char* kAppStateLocation = "engine/vant/app/msm/AppState";
constexpr const char* kEnterFailed = "ERROR: AppState enter failed";

} // namespace

struct AppState::Impl {
    // Guards the handle: the machine's thread enters, any thread may stop.
    std::mutex threadLock;
    std::thread thread;
    std::mutex pendingLock;
    Vector<std::function<void()>> pending;
};

AppState::AppState() : m_impl(MakeUnique<Impl>(GetAllocatorCore())) {}

AppState::~AppState() {
    Stop();
    // Detached first: a dispatch on the main thread may otherwise still queue a call into the list
    // that is about to go.
    m_eventNode.UnsubscribeAll();
}

std::int32_t AppState::OnEnter() { return 0; }

void AppState::OnUpdate(float) {}

std::int32_t AppState::OnLeave() { return 0; }

bool AppState::HasEntered() const { return m_runState.load() != kEntering; }

void AppState::Enter(AppMsm& msm) {
    m_msm.store(&msm);
    m_runState.store(kEntering);
    m_active.store(true);
    if (m_mainThread)
        return;
    std::lock_guard<std::mutex> guard(m_impl->threadLock);
    // The thread of an earlier entry that ended by itself; nobody has joined it yet.
    if (m_impl->thread.joinable())
        m_impl->thread.join();
    m_impl->thread = std::thread([this] {
        SetThreadName(GetTypeName());
        ThreadLoop();
    });
}

void AppState::ThreadLoop() {
    if (m_runState.load() == kEntering) {
        ProfilerThreadScope frame(GetTypeName());
        ProfilerScope scope("AppState::OnEnter");
        if (OnEnter() != 0)
            Abort(kEnterFailed, kAppStateLocation);
        std::int32_t expected = kEntering;
        m_runState.compare_exchange_strong(expected, kRunning);
    }

    StateLoopClock& clock = m_clock ? *m_clock : StateLoopClock::GetSystem();
    // Whole microseconds: one thirtieth of a second is 33333 us.
    const std::int64_t period =
        m_updateRate > 0.0f ? static_cast<std::int64_t>(1000000.0f / m_updateRate) * 1000 : std::int64_t(0);
    std::int64_t previous = clock.Now();
    std::int64_t accumulated = 0;
    // Each update starts a period after the previous one began; a late one is followed at once by
    // the next, without catching up.
    while (m_runState.load() != kLeaving) {
        const std::int64_t now = clock.Now();
        accumulated += now - previous;
        previous = now;
        if (accumulated < period) {
            clock.SleepUntil(now + (period - accumulated));
            continue;
        }
        ProfilerScope scope("AppState::OnUpdate");
        float dt = static_cast<float>(static_cast<double>(accumulated) * 1e-9);
        if (dt >= m_maxDt)
            dt = m_maxDt;
        Step(dt);
        accumulated = 0;
    }

    // A leave that came between the loop test and a Step has run OnLeave there already.
    if (m_active.load()) {
        ProfilerScope scope("AppState::OnLeave");
        OnLeave();
        m_active.store(false);
    }
}

void AppState::Step(float dt) {
    if (!m_active.load())
        return;
    RunPendingCalls();
    switch (m_runState.load()) {
    case kEntering:
        EnterFromStep();
        break;
    case kRunning: {
        ProfilerScope scope("AppState::OnUpdate");
        OnUpdate(dt);
        break;
    }
    case kLeaving: {
        ProfilerScope scope("AppState::OnLeave");
        OnLeave();
        m_active.store(false);
        break;
    }
    default:
        break;
    }
}

void AppState::EnterFromStep() {
    ProfilerScope scope("AppState::OnEnter");
    if (OnEnter() != 0)
        Abort(kEnterFailed, kAppStateLocation);
    std::int32_t expected = kEntering;
    m_runState.compare_exchange_strong(expected, kRunning);
}

void AppState::Stop() {
    std::thread thread;
    {
        // Whoever takes the handle out waits for the thread; a concurrent caller finds none.
        std::lock_guard<std::mutex> guard(m_impl->threadLock);
        if (!m_impl->thread.joinable())
            return;
        std::int32_t current = m_runState.load();
        while (current != kLeaving && !m_runState.compare_exchange_weak(current, kLeaving)) {
        }
        thread = std::move(m_impl->thread);
    }
    // The last reference may go on the state's own thread; it is ending, so it is let go.
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
}

void AppState::SetRunState(std::int32_t value) {
    if (value < kEntering || value > kLeaving)
        return;
    std::int32_t current = m_runState.load();
    for (;;) {
        if (current == kLeaving || (current == kRunning && value == kEntering))
            return;
        if (m_runState.compare_exchange_weak(current, value))
            return;
    }
}

void AppState::AppendPendingCall(std::function<void()> call) {
    std::lock_guard<std::mutex> guard(m_impl->pendingLock);
    m_impl->pending.push_back(std::move(call));
}

void AppState::RunPendingCalls() {
    Vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> guard(m_impl->pendingLock);
        calls.swap(m_impl->pending);
    }
    for (std::function<void()>& call : calls)
        call();
}

} // namespace Vant
