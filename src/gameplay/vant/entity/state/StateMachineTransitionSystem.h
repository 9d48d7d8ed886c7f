#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class ConsoleCommand;

// Runs the transitions of the entities' state machines. Built with its two console commands not
// yet registered and no pending transitions.
class StateMachineTransitionSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(StateMachineTransitionSystem)
    ~StateMachineTransitionSystem() override;

    const SharedPtr<ConsoleCommand>& GetEmitCommand() const { return m_emitCommand; }
    const SharedPtr<ConsoleCommand>& GetDumpCommand() const { return m_dumpCommand; }
    const Vector<UtfString>& GetPending() const { return m_pending; }

private:
    SharedPtr<ConsoleCommand> m_emitCommand;
    SharedPtr<ConsoleCommand> m_dumpCommand;
    Vector<UtfString> m_pending;
};

} // namespace Vant
