#pragma once

#include <cstddef>

#include "engine/vant/app/msm/FrameworkEventBusFwd.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

class AppState;

// The application-state machine: the active states, several at once, each normally on a thread of
// its own, and the framework event bus. Any thread may push a state or ask one to leave; the
// requests take effect in Update, on the main thread, once per main-loop tick. Shutdown and the
// destructor leave the active states one at a time, the most recently entered first, each state's
// OnLeave finished before the next is asked. States pushed while it shuts down are never entered.
// A state leaves the bus when the machine drops it, so a state kept elsewhere never outlives it
// attached.
class AppMsm {
public:
    AppMsm();
    ~AppMsm();
    AppMsm(const AppMsm&) = delete;
    AppMsm& operator=(const AppMsm&) = delete;

    // Any thread. Attaches the state to the bus (it may subscribe from OnEnter on); the next Update
    // enters it. A state is pushed again only once the machine has dropped it and its thread ended.
    void Push(SharedPtr<AppState> state);
    // Any thread but the state's own: stops the state (waiting for its thread to run OnLeave and
    // end), then queues it to be dropped by the next Update. Must not be called while holding a lock
    // that the state's OnLeave takes.
    void Leave(SharedPtr<AppState> state);
    // Main thread: drops finished states and steps main-thread states, enters the pushed states,
    // stops and drops the states asked to leave, then dispatches the framework events of the tick.
    void Update(float dt);
    // Main thread.
    void Shutdown();

    FrameworkEventBus& GetEventBus() { return *m_bus; }
    // Main thread: the states entered and not yet dropped.
    std::size_t GetActiveStateCount() const;

private:
    struct Impl;

    void DiscardPendingEnters();
    void LeaveAll();

    // Declared first so that it outlives the states the lists release.
    UniquePtr<FrameworkEventBus> m_bus;
    UniquePtr<Impl> m_impl;
};

} // namespace Vant
