#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

class ConsoleCommand;
class DebugSpacialSoundGui;
class PhysicsVisualizer;

// The world's debug views and their console commands; identity and construction until the debug
// screens arrive. Built with no command registered, no view made and no entity picked.
class DebugSystem : public System {
public:
    static constexpr int kCommandCount = 8;

    VANT_SELF_AWARE_TYPE(DebugSystem)
    DebugSystem();
    ~DebugSystem() override;

    const SharedPtr<ConsoleCommand>& GetCommand(int index) const { return m_commands[index]; }
    const SharedPtr<PhysicsVisualizer>& GetPhysicsVisualizer() const { return m_physicsVisualizer; }
    const SharedPtr<DebugSpacialSoundGui>& GetSpacialSoundGui() const { return m_spacialSoundGui; }
    std::int32_t GetSelected() const { return m_selected; }

private:
    SharedPtr<ConsoleCommand> m_commands[kCommandCount];
    SharedPtr<PhysicsVisualizer> m_physicsVisualizer;
    SharedPtr<DebugSpacialSoundGui> m_spacialSoundGui;
    std::int32_t m_selected = -1;
};

} // namespace Vant
