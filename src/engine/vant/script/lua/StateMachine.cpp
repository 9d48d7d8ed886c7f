#include "engine/vant/script/lua/StateMachine.h"

#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {
namespace {

constexpr const char* kStateMachineLocation = "engine/vant/script/lua/StateMachine";

std::uint32_t StateIdOf(UtfStringView name) { return StringHash::CalcHash(name); }

// A copy of the state made by the record of its dynamic type: the clone is of the same class.
UniquePtr<State> CloneState(const TypeRegistry& registry, const State& state) {
    const Type* type = registry.FindType(state.GetTypeHash());
    if (!type) {
        const UtfString message =
            UtfString::Format("ERROR: state type `%s` has no reflection record: cannot copy it", state.GetTypeName());
        Abort(message.c_str(), kStateMachineLocation, true);
    }
    AllocatorCore* core = GetAllocatorCore();
    void* memory = core->Allocate(static_cast<std::size_t>(type->GetSize()));
    type->CopyConstruct(memory, &state);
    // State classes derive from State alone, so the object starts at the memory.
    return UniquePtr<State>(static_cast<State*>(memory), UniquePtrDeleter<State>(core));
}

// Counts the machine's nested updates; the states retired meanwhile go when the outermost one ends.
class StateMachineUpdateScope {
public:
    StateMachineUpdateScope(int& depth, Vector<UniquePtr<State>>& retired) : m_depth(depth), m_retired(retired) {
        ++m_depth;
    }
    ~StateMachineUpdateScope() {
        if (--m_depth == 0)
            m_retired.clear();
    }
    StateMachineUpdateScope(const StateMachineUpdateScope&) = delete;
    StateMachineUpdateScope& operator=(const StateMachineUpdateScope&) = delete;

private:
    int& m_depth;
    Vector<UniquePtr<State>>& m_retired;
};

} // namespace

StateMachine::StateMachine() = default;

StateMachine::StateMachine(const StateMachine& other)
    : SelfAwareType(other), m_currentState(other.m_currentState), m_enterState{nullptr, other.m_enterState.id},
      m_executeState{nullptr, other.m_executeState.id}, m_exitState{nullptr, other.m_exitState.id} {
    const TypeRegistry& registry = *TypeRegistry::GetInstance();
    for (const auto& entry : other.m_states) {
        if (entry.second)
            m_states.emplace(entry.first, CloneState(registry, *entry.second));
    }
}

StateMachine::StateMachine(StateMachine&& other) noexcept
    : SelfAwareType(other), m_states(std::move(other.m_states)),
      m_currentState(other.m_currentState), m_enterState{nullptr, other.m_enterState.id},
      m_executeState{nullptr, other.m_executeState.id}, m_exitState{nullptr, other.m_exitState.id} {}

StateMachine::~StateMachine() = default;

void StateMachine::AddState(UniquePtr<State> state) {
    if (!state)
        return;
    const std::uint32_t id = state->GetId();
    // A taken id keeps its state; the refused one goes with `state`.
    m_states.emplace(id, std::move(state));
}

State* StateMachine::FindState(std::uint32_t id) const {
    auto found = m_states.find(id);
    return found == m_states.end() ? nullptr : found->second.get();
}

State* StateMachine::GetState(UtfStringView name) const { return FindState(StateIdOf(name)); }

State* StateMachine::Resolve(StateProxy& proxy) {
    if (!proxy.state && proxy.id != kNoState)
        proxy.state = FindState(proxy.id);
    return proxy.state;
}

State* StateMachine::ChangeState(UtfStringView name) {
    State* state = GetState(name);
    if (!state)
        return nullptr;
    const std::uint32_t id = state->GetId();
    if (id == m_enterState.id)
        return state;
    if (FindState(m_currentState)) {
        // A state scheduled but never entered leaves without its exit.
        if (m_enterState.id != m_currentState)
            m_exitState = StateProxy{nullptr, m_currentState};
        m_executeState = StateProxy();
    }
    m_currentState = id;
    m_enterState = StateProxy{state, id};
    state->SetStatus(State::kStatusActive);
    return state;
}

void StateMachine::DeleteState(UtfStringView name) {
    auto found = m_states.find(StateIdOf(name));
    if (found == m_states.end())
        return;
    UniquePtr<State> removed = std::move(found->second);
    m_states.erase(found);
    // The ids stay: the slots find nothing from now on.
    for (StateProxy* proxy : {&m_enterState, &m_executeState, &m_exitState}) {
        if (proxy->state == removed.get())
            proxy->state = nullptr;
    }
    // A hook may delete the state that runs it.
    if (m_updateDepth > 0)
        m_retired.push_back(std::move(removed));
}

void StateMachine::Deactivate() {
    if (m_currentState == kNoState)
        return;
    m_enterState = StateProxy();
    if (State* current = FindState(m_currentState))
        current->SetStatus(State::kStatusFinished);
}

const UtfString& StateMachine::GetCurrentState() const {
    static const UtfString kNoStateName;
    const State* current = m_currentState == kNoState ? nullptr : FindState(m_currentState);
    return current ? current->GetName() : kNoStateName;
}

void StateMachine::Update(float dt) {
    if (m_currentState == kNoState)
        return;
    StateMachineUpdateScope scope(m_updateDepth, m_retired);

    // A transition scheduled between updates spends this update on the exit alone.
    if (m_exitState.id != kNoState) {
        if (State* exiting = Resolve(m_exitState))
            exiting->OnExit();
        m_exitState = StateProxy();
        return;
    }

    if (m_executeState.id != kNoState) {
        if (State* executing = Resolve(m_executeState); executing && executing->GetStatus() != State::kStatusFinished)
            executing->OnExecute(dt);
        // The hook may have changed state (the slot is then empty) or deleted its state.
        if (m_executeState.id != kNoState) {
            State* executing = Resolve(m_executeState);
            if (!executing) {
                m_executeState = StateProxy();
            } else if (executing->GetStatus() == State::kStatusFinished) {
                m_exitState = StateProxy{executing, m_executeState.id};
                m_executeState = StateProxy();
            } else if (executing->GetStatus() == State::kStatusShutDown) {
                // Dropped without its exit.
                m_exitState = StateProxy();
                m_executeState = StateProxy();
            }
        }
    }

    if (m_exitState.id != kNoState) {
        if (State* exiting = Resolve(m_exitState))
            exiting->OnExit();
        m_exitState = StateProxy();
    }

    if (m_enterState.id != kNoState) {
        if (State* entering = Resolve(m_enterState)) {
            entering->OnEnter();
            // Unless the hook changed state.
            if (m_enterState.id == entering->GetId()) {
                m_executeState = StateProxy{entering, entering->GetId()};
                m_enterState = StateProxy();
            }
        } else {
            m_enterState = StateProxy();
        }
    }

    if (m_enterState.id == kNoState && m_executeState.id == kNoState && m_exitState.id == kNoState) {
        m_currentState = kNoState;
        m_enterState = StateProxy();
    }
}

} // namespace Vant
