#include "marrowlance/entity/mission/MissionSystemComponent.h"

#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraph.h"
#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"

namespace Marrowlance {

MissionScript::MissionScript() = default;
MissionScript::MissionScript(const MissionScript& other) = default;
MissionScript::MissionScript(MissionScript&& other) noexcept = default;
MissionScript& MissionScript::operator=(const MissionScript& other) = default;
MissionScript::~MissionScript() = default;

MissionSystemComponent::MissionSystemComponent() = default;
MissionSystemComponent::MissionSystemComponent(const MissionSystemComponent& other) = default;
MissionSystemComponent::MissionSystemComponent(MissionSystemComponent&& other) noexcept = default;
MissionSystemComponent& MissionSystemComponent::operator=(const MissionSystemComponent& other) = default;
MissionSystemComponent::~MissionSystemComponent() = default;

} // namespace Marrowlance
