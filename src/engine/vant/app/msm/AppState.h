#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/vant/app/msm/FrameworkEventBusFwd.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

class AppMsm;
class StateLoopClock;

// An application state. OnEnter, OnUpdate and OnLeave run on a thread of the state's own, named
// after its class and paced at its update rate, or, for a main-thread state, from the state
// machine's update on the main thread. Framework events reach the state on that same thread: the
// bus only queues a call, which the state's next Step runs.
// Run state: 0 entering, 1 running, 2 leaving. Only Enter moves it back to 0; OnLeave runs once per
// entry and clears the active flag.
class AppState : public SelfAwareType {
public:
    enum RunState : std::int32_t { kEntering = 0, kRunning = 1, kLeaving = 2 };

    AppState();
    // Stops the state, joining its thread, and detaches it from the framework bus before the calls
    // still queued for it are dropped.
    ~AppState() override;
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    VANT_SELF_AWARE_TYPE(AppState)

    // 0 on success; anything else is fatal.
    virtual std::int32_t OnEnter();
    virtual void OnUpdate(float dt);
    // The result is ignored.
    virtual std::int32_t OnLeave();
    virtual bool HasEntered() const;
    // Main thread, by the machine: records the machine, resets the run state and, unless this is a
    // main-thread state, starts the state's thread (std::system_error when it cannot start).
    virtual void Enter(AppMsm& msm);
    // One step of the enter/update/leave machine, with the queued framework-event calls first.
    virtual void Step(float dt);

    // Sets leaving and waits until the state's thread has run OnLeave and ended. Nothing happens for
    // a state without a thread (main-thread states, states not entered). Never from the state's own
    // thread; of two concurrent calls one waits, the other returns at once.
    void Stop();
    // From entering to any run state, from running to any but entering; leaving is final. Other
    // values are ignored.
    void SetRunState(std::int32_t value);
    std::int32_t GetRunState() const { return m_runState.load(); }
    bool IsActive() const { return m_active.load(); }
    bool IsMainThreadState() const { return m_mainThread; }
    // The machine that entered the state; null before.
    AppMsm* GetMsm() const { return m_msm.load(); }
    FrameworkEventNode& GetEventNode() { return m_eventNode; }

    // Subscribes a member function of the state for framework events of type E: the bus-side handler
    // queues a call with a copy of the event, which runs on the state's thread. Nothing happens while
    // the state has no bus (before Push). Needs vuz/vant/event/EventBus.h where it is used.
    template <class E, class S> void Subscribe(void (S::*handler)(E&)) {
        static_assert(std::is_base_of_v<AppState, S>, "the handler is a member of the state");
        S* self = static_cast<S*>(this);
        m_eventNode.template Subscribe<E>([this, self, handler](E& event) {
            AppendPendingCall([self, handler, copy = event]() mutable { (self->*handler)(copy); });
        });
    }

    // The clock of the state's loop; null for the process's steady clock. Read when the thread starts.
    void SetLoopClock(StateLoopClock* clock) { m_clock = clock; }

protected:
    // Updates per second of the state's own thread; read once, when the thread starts its loop.
    void SetUpdateRate(float rate) { m_updateRate = rate; }
    float GetUpdateRate() const { return m_updateRate; }
    // Upper bound of the dt that the thread passes to OnUpdate.
    void SetMaxDt(float maxDt) { m_maxDt = maxDt; }
    // A main-thread state never gets a thread: the machine steps it on the main thread.
    void SetMainThread(bool mainThread) { m_mainThread = mainThread; }
    // Runs the framework-event calls queued so far, in order; those they queue wait for the next run.
    void RunPendingCalls();

private:
    struct Impl;

    void AppendPendingCall(std::function<void()> call);
    void ThreadLoop();
    void EnterFromStep();

    FrameworkEventNode m_eventNode;
    UniquePtr<Impl> m_impl; // the thread and the queued calls
    std::atomic<AppMsm*> m_msm{nullptr};
    std::atomic<std::int32_t> m_runState{kEntering};
    float m_updateRate = 30.0f;
    float m_maxDt = 0.06666667f;
    std::atomic<bool> m_active{false};
    bool m_mainThread = false;
    StateLoopClock* m_clock = nullptr;
};

} // namespace Vant
