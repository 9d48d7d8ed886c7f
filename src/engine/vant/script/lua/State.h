#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

class TypeRegistry;

// One named state of a StateMachine, identified by the StringHash of its name. The hooks do nothing
// here. Machines clone states through the record of their dynamic type, so every state class is
// reflected, derives from State alone and is copy constructible.
class State : public SelfAwareType {
public:
    static constexpr std::int32_t kStatusActive = 0;
    static constexpr std::int32_t kStatusShutDown = 1;
    static constexpr std::int32_t kStatusFinished = 2;

    State() = default;
    explicit State(UtfStringView name);
    State(const State&) = default;
    State& operator=(const State&) = default;
    ~State() override;

    VANT_SELF_AWARE_TYPE(State)

    virtual void OnEnter() {}
    virtual void OnExecute(float dt) {}
    virtual void OnExit() {}

    // Dropped by the machine after its next execute, without its exit.
    void Shutdown() { m_status = kStatusShutDown; }
    // Exited by the machine.
    void Exit() { m_status = kStatusFinished; }

    std::uint32_t GetId() const { return m_id; }
    std::int32_t GetStatus() const { return m_status; }
    void SetStatus(std::int32_t status) { m_status = status; }
    const UtfString& GetName() const { return m_name; }

protected:
    friend void RegisterStateMachineTypes(TypeRegistry& registry);

    std::uint32_t m_id = 0;
    std::int32_t m_status = kStatusActive;
    UtfString m_name;
};

} // namespace Vant
