#pragma once

#include "gameplay/vant/entity/lua/LuaEventHandler.h"
#include "gameplay/vant/entity/lua/LuaPacking.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/SelfAwareType.h"
#include "vuz/vant/script/LuaObject.h"

struct lua_State;

namespace Vant {

class Database;
class LuaEntityEventHandlerStorage;
class LuaEntityPackedObject;
class World;

// The native side of an entity's script instance: the instance itself (its `self`), the world it runs in,
// the handlers and state machines the script made and its persistent members. Owned by the entity's
// LuaComponent while the entity runs; never copied or moved (its state travels as a packed object).
class LuaEntityObject : public SelfAwareType {
public:
    // An object with no script instance.
    LuaEntityObject();
    // For the instance `self`, under the script that is running now.
    explicit LuaEntityObject(const LuaObject& self);
    LuaEntityObject(const LuaEntityObject&) = delete;
    LuaEntityObject& operator=(const LuaEntityObject&) = delete;
    // State machines and members go before the instance they refer to.
    ~LuaEntityObject() override;

    VANT_SELF_AWARE_TYPE(LuaEntityObject)

    const LuaObject& GetContext() const { return m_context; }
    World* GetWorld() const { return m_world; }
    void SetWorld(World* world) { m_world = world; }
    LuaEventHandler& GetEventHandlers() { return m_eventHandlers; }
    const LuaEventHandler& GetEventHandlers() const { return m_eventHandlers; }
    const LuaStateMachineList& GetStateMachines() const { return m_stateMachines; }
    LuaStoredMembers& GetStoredMembers() { return m_storedMembers; }
    const LuaStoredMembers& GetStoredMembers() const { return m_storedMembers; }
    // Set once the entity's component gave the object up: its machines stop and new handlers are ignored.
    bool IsReleased() const { return m_released; }
    void SetReleased(bool released) { m_released = released; }

    // A new machine of this object, owned by it.
    LuaStateMachine* CreateStateMachine();
    // Takes every owned machine that is this one out of the object's machines; a pointer the object does
    // not own does nothing. The machine itself lives on until DropRetiredMachines: a script may destroy
    // the machine that is calling it.
    void DestroyStateMachine(LuaStateMachine* machine);
    // Destroys the machines taken out since the last call; never while one of them runs.
    void DropRetiredMachines() { m_retiredMachines.clear(); }
    // The per-update step: runs the object's machines, then drops the ones taken out meanwhile.
    virtual void Update(float dt);

    // The three entries of a script object's life, called by the Lua system with the object's `self`
    // already in the context. Load: binds the instance to the entity, restores the snapshot into it,
    // subscribes its handlers again, then calls the script's "OnLoad" when it has one. Init: binds it and
    // calls "init" when present. Release: calls "OnRelease" when present.
    virtual void Load(World* world, Entity entity, const LuaEntityPackedObject& snapshot, StringHash scriptName,
                      LuaEntityEventHandlerStorage* handlerStorage);
    virtual void Init(World* world, Entity entity, StringHash scriptName, LuaEntityEventHandlerStorage* handlerStorage);
    virtual void Release();

    // Packs the object into an empty packed object.
    void Pack(LuaEntityPackedObject& packed) const;
    // Takes machines, handlers and members from a packed object; the instance must be set.
    void Restore(const LuaEntityPackedObject& packed);

private:
    friend void RegisterLuaEntityObjectType(TypeRegistry& registry);
    friend UniquePtr<LuaEntityObject> AdoptLuaEntityObject(const LuaObject& instance);

    // Keeps `self` as the context, gives the instance's class the property-map lookups and sets the
    // instance's "entity".
    void BindInstance(World* world, Entity entity, StringHash scriptName);
    // Calls the script's method of that name with the instance, when the instance has one.
    void CallScriptMethod(const char* name);

    LuaObject m_context;
    World* m_world = nullptr;
    LuaEventHandler m_eventHandlers;
    bool m_released = false;
    LuaStateMachineList m_stateMachines;
    LuaStoredMembers m_storedMembers;
    LuaStateMachineList m_retiredMachines;
};

// Files "LuaEntityObject": "context" and "world" not saved, "event_handlers", "state_machines".
void RegisterLuaEntityObjectType(TypeRegistry& registry);

// The Lua classes "LuaEntityObject" (scripts derive their classes from it) and "Database", with their
// converters; the Lua registry binds them into every world's state.
void BindLuaEntityObjectClass(lua_State* state);
void BindLuaDatabaseClass(lua_State* state);
// The native object behind a script instance made by a class derived from "LuaEntityObject", now owned by
// the caller (the instance stays alive as long as the object); null for any other value, which keeps
// what it owns.
UniquePtr<LuaEntityObject> AdoptLuaEntityObject(const LuaObject& instance);
// Sets the member of the instance to a Lua value of the class "Database" that refers to the database
// without owning it; nil for null. The stack is left as it was.
void SetLuaObjectMember(const LuaObject& instance, const char* name, Database* database);
// The object behind a Lua value of a class derived from "LuaEntityObject", owned or not; else null.
LuaEntityObject* GetLuaEntityObjectValue(lua_State* state, int index);

} // namespace Vant
