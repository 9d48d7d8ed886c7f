#pragma once

#include <cstdint>
#include <utility>

#include "marrowlance/entity/mission/MissionScript.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"

namespace Vant {
class BehaviourFlowGraph;
class BehaviourNode;
} // namespace Vant

namespace Marrowlance {

// The mission system's state, one per world on an entity of its own. Nodes and flows are shared, so
// a copy neither frees them twice nor drops them. The store never destroys the source of a move:
// a move takes the maps and the script over, or the old slot would keep every node alive.
struct MissionSystemComponent {
    MissionSystemComponent();
    MissionSystemComponent(const MissionSystemComponent& other);
    MissionSystemComponent(MissionSystemComponent&& other) noexcept;
    MissionSystemComponent& operator=(const MissionSystemComponent& other);
    ~MissionSystemComponent();

    // The game rules by the hash of their names.
    Vant::FlatMap<Vant::StringHash, Vant::SharedPtr<Vant::BehaviourNode>> mission_rules;
    // The running flows by name.
    Vant::FlatMap<Vant::UtfString, Vant::SharedPtr<Vant::BehaviourFlowGraph>> mission_flows;
    // Flows started since the last step, each with its start node's id.
    Vant::FlatMap<Vant::UtfString, std::pair<std::uint64_t, Vant::SharedPtr<Vant::BehaviourFlowGraph>>>
        mission_pending_flows;
    MissionScript mission_script;
};

} // namespace Marrowlance
