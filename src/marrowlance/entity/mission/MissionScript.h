#pragma once

#include "gameplay/vant/entity/flowgraph/LuaBehaviourNode.h"

namespace Marrowlance {

// The mission's own script node: made without a script name or parameters, so a mission without
// a script has nothing to run.
class MissionScript : public Vant::LuaBehaviourNode {
public:
    MissionScript();
    MissionScript(const MissionScript& other);
    MissionScript(MissionScript&& other) noexcept;
    MissionScript& operator=(const MissionScript& other);
    ~MissionScript() override;

    VANT_SELF_AWARE_TYPE(MissionScript)
};

} // namespace Marrowlance
