#pragma once

#include "gameplay/vant/entity/lua/LuaEventHandler.h"
#include "gameplay/vant/entity/lua/LuaPacking.h"
#include "vuz/vant/reflection/SelfAwareType.h"
#include "vuz/vant/script/LuaObject.h"

namespace Vant {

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
    // Destroys every owned machine that is this one; a pointer the object does not own does nothing.
    void DestroyStateMachine(LuaStateMachine* machine);

    // Packs the object into an empty packed object.
    void Pack(LuaEntityPackedObject& packed) const;
    // Takes machines, handlers and members from a packed object; the instance must be set.
    void Restore(const LuaEntityPackedObject& packed);

private:
    friend void RegisterLuaEntityObjectType(TypeRegistry& registry);

    LuaObject m_context;
    World* m_world = nullptr;
    LuaEventHandler m_eventHandlers;
    bool m_released = false;
    LuaStateMachineList m_stateMachines;
    LuaStoredMembers m_storedMembers;
};

// Files "LuaEntityObject": "context" and "world" not saved, "event_handlers", "state_machines".
void RegisterLuaEntityObjectType(TypeRegistry& registry);

} // namespace Vant
