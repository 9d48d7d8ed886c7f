#include "gameplay/vant/entity/flowgraph/LuaBehaviourNode.h"

#include <chrono>
#include <utility>

#include <lua.hpp>

#include "engine/vant/entity/World.h"
#include "engine/vant/script/lua/LuaScript.h"
#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraph.h"
#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraphLua.h"
#include "gameplay/vant/entity/flowgraph/LuaGraphNode.h"
#include "gameplay/vant/entity/lua/LuaEntityObject.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "gameplay/vant/entity/lua/LuaSystem.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Vant {
namespace {

constexpr const char* kLuaBehaviourNodeLocation = "gameplay/vant/entity/flowgraph/LuaBehaviourNode";

// Whether the instance has a non-nil value under the name, its stored members first, then its class.
bool LuaNodeHasMember(const LuaObject& instance, const char* name) {
    lua_State* state = instance.GetState();
    if (!state)
        return false;
    const int top = lua_gettop(state);
    instance.Push();
    lua_getfield(state, -1, name);
    const bool found = !lua_isnil(state, -1);
    lua_settop(state, top);
    return found;
}

void LuaNodeSetString(const LuaObject& instance, const char* name, const UtfString& text) {
    lua_State* state = instance.GetState();
    if (!state)
        return;
    const int top = lua_gettop(state);
    instance.Push();
    lua_pushlstring(state, text.data(), text.size());
    lua_setfield(state, -2, name);
    lua_settop(state, top);
}

void LuaNodeLogError(const char* before, const LuaBehaviourNode& node) {
    UtfString message(before);
    message += node.self_id;
    message += "`";
    Log(message.c_str(), kLuaBehaviourNodeLocation);
}

} // namespace

LuaBehaviourNode::LuaBehaviourNode() = default;

LuaBehaviourNode::LuaBehaviourNode(StringHash scriptIn, Database parameters)
    : database(std::move(parameters)), script(scriptIn) {}

LuaBehaviourNode::LuaBehaviourNode(const LuaBehaviourNode& other)
    : BehaviourNode(other), has_update(other.has_update), has_deactivated(other.has_deactivated),
      has_activated(other.has_activated), has_interrupted(other.has_interrupted), database(other.database),
      script(other.script) {
    if (SharedPtr<LuaEntityPackedObject> pack = other.PackState())
        state = BehaviourInitializing{std::future<LuaObject>(), std::move(pack)};
}

LuaBehaviourNode::LuaBehaviourNode(LuaBehaviourNode&& other) noexcept = default;

LuaBehaviourNode& LuaBehaviourNode::operator=(const LuaBehaviourNode& other) {
    if (this == &other)
        return *this;
    LuaBehaviourNode copy(other);
    BehaviourNode::operator=(copy);
    state = std::move(copy.state);
    has_update = copy.has_update;
    has_deactivated = copy.has_deactivated;
    has_activated = copy.has_activated;
    has_interrupted = copy.has_interrupted;
    call_activated = false;
    database = std::move(copy.database);
    script = copy.script;
    return *this;
}

LuaBehaviourNode::~LuaBehaviourNode() = default;

LuaGraphNode* LuaBehaviourNode::GetScriptObject() const {
    const auto* ready = std::get_if<BehaviourInitialized>(&state);
    return ready ? ready->object : nullptr;
}

void LuaBehaviourNode::Init(BehaviourFlowGraph* owner, Entity entityIn, World* world) {
    BehaviourNode::Init(owner, entityIn, world);
    LuaSystem* system = world ? static_cast<LuaSystem*>(world->GetSystem(TypeHashOf<LuaSystem>())) : nullptr;
    if (!system || !system->IsInitialized()) {
        LuaNodeLogError("ERROR: no Lua system in the world of flow graph node `", *this);
        return;
    }
    ResourceManager* resources = system->GetResourceManager();
    SharedPtr<LuaScript> found = resources ? resources->Load<LuaScript>(script, true) : SharedPtr<LuaScript>();
    if (!found) {
        UtfString message("ERROR: missing Lua script: `");
        const char* name = script.GetString();
        message += name ? name : "";
        message += "`";
        Abort(message.c_str(), kLuaBehaviourNodeLocation);
    }
    SharedPtr<LuaEntityPackedObject> pack;
    if (auto* waiting = std::get_if<BehaviourInitializing>(&state))
        pack = std::move(waiting->pack);
    state = BehaviourInitializing{system->RequestInstance(found), std::move(pack)};
}

void LuaBehaviourNode::CompleteInitialization(LuaObject delivered, SharedPtr<LuaEntityPackedObject> pack) {
    initialized = true;
    UniquePtr<LuaEntityObject> owned = AdoptLuaEntityObject(delivered);
    auto* object = dynamic_cast<LuaGraphNode*>(owned.get());
    if (!object) {
        // The script made something else than a graph node: nothing can run or end the node.
        LuaNodeLogError("ERROR: the script object is no LuaGraphNode; nothing runs flow graph node `", *this);
        state = BehaviourUninitialized{};
        return;
    }
    BindScriptObject(*object);
    auto* system = m_world ? static_cast<LuaSystem*>(m_world->GetSystem(TypeHashOf<LuaSystem>())) : nullptr;
    const StringHash scriptName(delivered.GetScriptName().GetHash());
    if (pack) {
        if (const auto* packed = dynamic_cast<const LuaGraphPackedNode*>(pack.get())) {
            object->SetFinished(packed->is_finished);
            object->SetSuspended(packed->is_suspended);
            if (auto* selector = dynamic_cast<LuaGraphNodeSelector*>(object))
                selector->SetSelectedNode(packed->selected_node);
        }
        object->Load(m_world, Entity(), *pack, scriptName, system);
    } else {
        object->Init(m_world, Entity(), scriptName, system);
    }
    const LuaObject& self = object->GetContext();
    has_activated = LuaNodeHasMember(self, "Activated");
    has_deactivated = LuaNodeHasMember(self, "Deactivated");
    has_interrupted = LuaNodeHasMember(self, "Interrupted");
    has_update = LuaNodeHasMember(self, "Update");
    state = BehaviourInitialized{std::move(owned), object};
    if (call_activated) {
        call_activated = false;
        object->SetFinished(false);
        object->SetSuspended(false);
        if (has_activated)
            CallScript("Activated");
    }
}

void LuaBehaviourNode::BindScriptObject(LuaGraphNode& object) {
    const LuaObject& self = object.GetContext();
    SetLuaObjectMember(self, "data", &database);
    LuaNodeSetString(self, "self_id", self_id);
    SetLuaGraphMember(self, "parent", m_owner);
}

void LuaBehaviourNode::CallScript(const char* name, const float* dt) {
    if (LuaGraphNode* object = GetScriptObject())
        CallLuaGraphNodeMethod(object->GetContext(), name, dt);
}

// A node that runs again starts its script object afresh, whether the script has "Activated" or not.
void LuaBehaviourNode::Activate() {
    LuaGraphNode* object = GetScriptObject();
    if (!object) {
        call_activated = true;
        return;
    }
    call_activated = false;
    object->SetFinished(false);
    object->SetSuspended(false);
    if (has_activated)
        CallScript("Activated");
}

void LuaBehaviourNode::Deactivate() {
    if (has_deactivated)
        CallScript("Deactivated");
}

void LuaBehaviourNode::Interrupt() {
    if (has_interrupted)
        CallScript("Interrupted");
}

bool LuaBehaviourNode::Update(float dt) {
    if (auto* waiting = std::get_if<BehaviourInitializing>(&state)) {
        if (waiting->request.valid() &&
            waiting->request.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            LuaObject delivered = waiting->request.get();
            SharedPtr<LuaEntityPackedObject> pack = std::move(waiting->pack);
            CompleteInitialization(std::move(delivered), std::move(pack));
        }
        return true;
    }
    LuaGraphNode* object = GetScriptObject();
    if (!object)
        return true;
    object->Update(dt);
    if (has_update)
        CallScript("Update", &dt);
    // The script may have been replaced meanwhile (a new Init from inside the script).
    object = GetScriptObject();
    return !object || !object->IsFinished();
}

SharedPtr<LuaEntityPackedObject> LuaBehaviourNode::PackState() const {
    if (const auto* waiting = std::get_if<BehaviourInitializing>(&state)) {
        if (!waiting->pack)
            return SharedPtr<LuaEntityPackedObject>();
        return SharedPtr<LuaEntityPackedObject>(ClonePackedObject(*waiting->pack));
    }
    LuaGraphNode* object = GetScriptObject();
    if (!object)
        return SharedPtr<LuaEntityPackedObject>();
    SharedPtr<LuaGraphPackedNode> packed = MakeShared<LuaGraphPackedNode>(GetGlobalAllocator());
    object->Pack(*packed);
    packed->is_finished = object->IsFinished();
    packed->is_suspended = object->IsSuspended();
    if (const auto* selector = dynamic_cast<const LuaGraphNodeSelector*>(object))
        packed->selected_node = selector->GetSelectedNode();
    return packed;
}

void LuaBehaviourNode::RestoreState(SharedPtr<LuaEntityPackedObject> pack) {
    state = BehaviourInitializing{std::future<LuaObject>(), std::move(pack)};
}

UtfString NodeSelectorNode::SelectedTarget() const {
    const auto* selector = dynamic_cast<const LuaGraphNodeSelector*>(GetScriptObject());
    if (!selector)
        return UtfString();
    auto found = conditions.find(selector->GetSelectedNode());
    return found != conditions.end() ? found->second : UtfString();
}

} // namespace Vant
