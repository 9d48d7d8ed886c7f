#include "engine/vant/app/msm/AppMsm.h"

#include <utility>

#include "engine/vant/app/msm/AppState.h"
#include "engine/vant/app/msm/LockedQueue.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/compat/List.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {

struct AppMsm::Impl {
    using ActiveList = List<SharedPtr<AppState>>;

    // Unlinks the state and takes it off the bus: nothing reaches it any more, and a reference kept
    // elsewhere cannot outlive the bus attached.
    ActiveList::iterator Remove(ActiveList::iterator position) {
        (*position)->GetEventNode().UnsubscribeAll();
        return active.erase(position);
    }

    LockedQueue<SharedPtr<AppState>> enter;
    LockedQueue<SharedPtr<AppState>> leave;
    // Oldest first; touched only on the main thread.
    ActiveList active;
};

AppMsm::AppMsm()
    : m_bus(MakeUnique<FrameworkEventBus>(GetAllocatorCore())), m_impl(MakeUnique<Impl>(GetAllocatorCore())) {}

AppMsm::~AppMsm() {
    LeaveAll();
    // The states go before the bus they are attached to.
    m_impl.reset();
}

void AppMsm::Push(SharedPtr<AppState> state) {
    if (!state)
        return;
    state->GetEventNode().SetBus(m_bus.get());
    m_impl->enter.Push(std::move(state));
}

void AppMsm::Leave(SharedPtr<AppState> state) {
    if (!state)
        return;
    state->Stop();
    m_impl->leave.Push(std::move(state));
}

void AppMsm::Update(float dt) {
    ProfilerScope scope("AppMsmUpdate", 1);
    Impl::ActiveList& active = m_impl->active;

    for (auto it = active.begin(); it != active.end();) {
        AppState& state = **it;
        if (!state.IsActive()) {
            ProfilerScope erase("ActiveStates_erase", 1);
            it = m_impl->Remove(it);
            continue;
        }
        if (state.IsMainThreadState()) {
            ProfilerScope step(state.GetTypeName(), 1);
            state.Step(dt);
        }
        ++it;
    }

    // States that other threads push meanwhile are entered in the same loop.
    SharedPtr<AppState> state;
    while (m_impl->enter.TryPop(state)) {
        state->Enter(*this);
        active.push_back(std::move(state));
    }

    {
        ProfilerScope passing("PassingStates", 1);
        while (m_impl->leave.TryPop(state)) {
            auto it = active.begin();
            while (it != active.end() && it->get() != state.get())
                ++it;
            if (it == active.end())
                continue; // dropped already
            {
                ProfilerScope join("PassingStatesJoin", 1);
                state->Stop();
            }
            if (state->IsMainThreadState()) {
                ProfilerScope step(state->GetTypeName(), 1);
                state->Step(dt);
            }
            m_impl->Remove(it);
        }
        state.reset();
    }

    m_bus->Update(dt);
}

void AppMsm::Shutdown() { LeaveAll(); }

std::size_t AppMsm::GetActiveStateCount() const { return m_impl->active.size(); }

void AppMsm::DiscardPendingEnters() {
    SharedPtr<AppState> state;
    while (m_impl->enter.TryPop(state)) {
        state->GetEventNode().UnsubscribeAll();
        state.reset();
    }
}

void AppMsm::LeaveAll() {
    DiscardPendingEnters();
    Update(0.0f);
    while (!m_impl->active.empty()) {
        m_impl->leave.Push(m_impl->active.back());
        Update(0.0f);
        // An OnLeave may push states; they are never entered.
        DiscardPendingEnters();
    }
}

} // namespace Vant
