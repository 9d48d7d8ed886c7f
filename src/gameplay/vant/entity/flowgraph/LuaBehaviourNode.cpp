#include "gameplay/vant/entity/flowgraph/LuaBehaviourNode.h"

#include <utility>

namespace Vant {

LuaBehaviourNode::LuaBehaviourNode() = default;
LuaBehaviourNode::LuaBehaviourNode(StringHash script, Database parameters)
    : m_script(script), m_parameters(std::move(parameters)) {}
LuaBehaviourNode::LuaBehaviourNode(const LuaBehaviourNode& other) = default;
LuaBehaviourNode::LuaBehaviourNode(LuaBehaviourNode&& other) noexcept = default;
LuaBehaviourNode& LuaBehaviourNode::operator=(const LuaBehaviourNode& other) = default;
LuaBehaviourNode::~LuaBehaviourNode() = default;

} // namespace Vant
