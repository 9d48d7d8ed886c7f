#pragma once

#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/data/Database.h"

namespace Vant {

// A behaviour node run by a Lua script, named by the hash of the script's name, with the parameters
// handed to the script.
class LuaBehaviourNode : public BehaviourNode {
public:
    LuaBehaviourNode();
    LuaBehaviourNode(StringHash script, Database parameters);
    LuaBehaviourNode(const LuaBehaviourNode& other);
    LuaBehaviourNode(LuaBehaviourNode&& other) noexcept;
    LuaBehaviourNode& operator=(const LuaBehaviourNode& other);
    ~LuaBehaviourNode() override;

    VANT_SELF_AWARE_TYPE(LuaBehaviourNode)

    StringHash GetScript() const { return m_script; }
    const Database& GetParameters() const { return m_parameters; }
    // A node without a script name (0 or the hash of the empty text) has nothing to run.
    bool HasScript() const { return !m_script.IsEmpty(); }

private:
    StringHash m_script;
    Database m_parameters;
};

} // namespace Vant
