#pragma once

#include <future>
#include <variant>

#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/script/LuaObject.h"

namespace Vant {

class LuaEntityObject;
class LuaEntityPackedObject;
class LuaGraphNode;
class LuaGraphPackedNode;

// No script object asked for yet.
struct BehaviourUninitialized {};
// The script object is on its way from the world's Lua system (the request; none for a node restored
// from a pack that has not been initialised since), and the pack to restore it from, if any.
struct BehaviourInitializing {
    std::future<LuaObject> request;
    SharedPtr<LuaEntityPackedObject> pack;
};
// The node's script object, owned by the node.
struct BehaviourInitialized {
    UniquePtr<LuaEntityObject> owned;
    LuaGraphNode* object = nullptr;
};

// A behaviour node whose work is done by a script object: its activation, updates, deactivation and
// interruption become the script's "Activated", "Update", "Deactivated" and "Interrupted", and the script
// ends the node with "SetFinished". The object comes from the world's Lua system in an update after Init;
// until then the node keeps running and owes the script its "Activated".
class LuaBehaviourNode : public BehaviourNode {
public:
    using State = std::variant<BehaviourUninitialized, BehaviourInitializing, BehaviourInitialized>;

    LuaBehaviourNode();
    LuaBehaviourNode(StringHash script, Database parameters);
    // The copy makes its own script object on its next Init, from the source's packed state when the
    // source has one.
    LuaBehaviourNode(const LuaBehaviourNode& other);
    LuaBehaviourNode(LuaBehaviourNode&& other) noexcept;
    LuaBehaviourNode& operator=(const LuaBehaviourNode& other);
    ~LuaBehaviourNode() override;

    VANT_SELF_AWARE_TYPE(LuaBehaviourNode)

    // Asks the world's Lua system for a new script object; an object held before is dropped. A script the
    // resources do not know is fatal.
    void Init(BehaviourFlowGraph* owner, Entity entity, World* world) override;
    void Activate() override;
    void Deactivate() override;
    void Interrupt() override;
    bool Update(float dt) override;
    // Gives the script object its "data" (the node's database, by reference), "self_id" and "parent" (the
    // owning graph).
    virtual void BindScriptObject(LuaGraphNode& object);

    // The script object's state packed for a save or a copy; null when there is none.
    SharedPtr<LuaEntityPackedObject> PackState() const;
    // The node starts again from the pack at its next Init (its script object is made then).
    void RestoreState(SharedPtr<LuaEntityPackedObject> pack);

    StringHash GetScript() const { return script; }
    const Database& GetParameters() const { return database; }
    // A node without a script name (0 or the hash of the empty text) has nothing to run.
    bool HasScript() const { return !script.IsEmpty(); }
    // The script object once it has been made; null before.
    LuaGraphNode* GetScriptObject() const;
    const State& GetState() const { return state; }

    State state;
    bool has_update = false;
    bool has_deactivated = false;
    bool has_activated = false;
    bool has_interrupted = false;
    // Activated before the script object was ready: "Activated" is owed.
    bool call_activated = false;
    Database database;
    StringHash script;

private:
    void CompleteInitialization(LuaObject delivered, SharedPtr<LuaEntityPackedObject> pack);
    void CallScript(const char* name, const float* dt = nullptr);
};

// A Lua node whose script, when it finishes, picks by a selection name which of the node's successors
// the graph goes on with: conditions map selection names to node names.
class NodeSelectorNode : public LuaBehaviourNode {
public:
    VANT_SELF_AWARE_TYPE(NodeSelectorNode)

    // The name of the node the selection leads to; empty when the script selected nothing known, or the
    // script object is not ready or no selector.
    UtfString SelectedTarget() const;

    FlatMap<UtfString, UtfString> conditions;
};

} // namespace Vant
