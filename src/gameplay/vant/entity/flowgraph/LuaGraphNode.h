#pragma once

#include "gameplay/vant/entity/lua/LuaEntityObject.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class TypeRegistry;

// The native side of a behaviour node's script object: scripts derive their node classes from the Lua class
// "LuaGraphNode" and end their node with "SetFinished". Goes without calling the script.
class LuaGraphNode : public LuaEntityObject {
public:
    LuaGraphNode() = default;
    explicit LuaGraphNode(const LuaObject& self) : LuaEntityObject(self) {}

    VANT_SELF_AWARE_TYPE(LuaGraphNode)

    bool IsFinished() const { return m_isFinished; }
    bool IsSuspended() const { return m_isSuspended; }
    // Both also set back by the node when it runs again or restores a saved state.
    void SetFinished(bool finished) { m_isFinished = finished; }
    void SetSuspended(bool suspended) { m_isSuspended = suspended; }

    // Nothing while suspended; the script's own "Update" is the node's business and still runs.
    void Update(float dt) override;

private:
    friend void RegisterLuaGraphNodeTypes(TypeRegistry& registry);

    bool m_isFinished = false;
    bool m_isSuspended = false;
};

// A script object that, when it finishes, names the node its graph goes on with.
class LuaGraphNodeSelector : public LuaGraphNode {
public:
    LuaGraphNodeSelector() = default;
    explicit LuaGraphNodeSelector(const LuaObject& self) : LuaGraphNode(self) {}

    VANT_SELF_AWARE_TYPE(LuaGraphNodeSelector)

    const UtfString& GetSelectedNode() const { return m_selectedNode; }
    void SetSelectedNode(UtfStringView selected) { m_selectedNode = UtfString(selected); }
    // Finished, going on with the selection.
    void FinishWith(UtfStringView selected) {
        SetFinished(true);
        SetSelectedNode(selected);
    }

private:
    friend void RegisterLuaGraphNodeTypes(TypeRegistry& registry);

    UtfString m_selectedNode;
};

// Files "LuaGraphNode" ("is_finished", "is_suspended"; base "LuaEntityObject") and "LuaGraphNodeSelector"
// ("selected_node").
void RegisterLuaGraphNodeTypes(TypeRegistry& registry);

// The Lua classes "LuaGraphNode" and "LuaGraphNodeSelector", for scripts to derive from.
void BindLuaGraphNodeClass(lua_State* state);
void BindLuaGraphNodeSelectorClass(lua_State* state);

} // namespace Vant
