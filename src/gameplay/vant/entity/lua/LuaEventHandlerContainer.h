#pragma once

#include <cstdint>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/EventHandlerContainerInterface.h"
#include "vuz/vant/event/EventHandlerStorage.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/script/LuaObject.h"

struct lua_State;

namespace Vant {

// The script handlers of one entity event type in a world: per target entity (Entity() for every
// entity) a list of (handler function, script instance) in subscription order. The entity bus hands
// it the events; each event becomes one Lua value, and each handler is called with the instance and
// that value. Subscriptions made or dropped by the handlers while events are delivered wait until the
// delivery of the current target ends; a dropped handler is no longer called meanwhile.
class LuaEventHandlerContainer final : public EventHandlerContainerInterface<Entity> {
public:
    LuaEventHandlerContainer(lua_State* state, std::uint32_t eventType);
    ~LuaEventHandlerContainer() override;
    LuaEventHandlerContainer(const LuaEventHandlerContainer&) = delete;
    LuaEventHandlerContainer& operator=(const LuaEventHandlerContainer&) = delete;

    // The handle of the new subscription (the first is 1).
    std::uint64_t AddHandler(Entity target, const LuaObject& function, const LuaObject& instance);
    // False when the target has no subscription of that handle.
    bool RemoveHandler(Entity target, std::uint64_t handle);

    // Scripts subscribe by handle, never by node: nothing to do.
    void RemoveHandler(const EventNodeBase* key) override;
    void DispatchQueueRange(EventQueueInterface<Entity>& queue, int first, int count) override;
    // The events of one target, laid out back to back.
    void Dispatch(EventTypeId id, Entity address, void* events, int count) override;
    void DispatchQueue(EventQueueInterface<Entity>& queue) override;

    void SetLuaState(lua_State* state) { m_state = state; }
    std::uint32_t GetEventType() const { return m_eventType; }
    // Subscriptions of the target in call order, pending ones not counted.
    std::size_t GetHandlerCount(Entity target) const;

private:
    struct Callback {
        std::uint64_t handle = 0;
        LuaObject function;
        LuaObject instance; // with the script's name
        bool active = true;
    };
    struct PendingAdd {
        Entity target;
        Callback callback;
    };
    struct PendingRemoval {
        Entity target;
        std::uint64_t handle;
    };
    using CallbackList = Vector<Callback>;

    void DispatchTarget(Entity target, void* const* events, int count);
    void CallList(CallbackList& list, int eventIndex);
    void ApplyPending();

    lua_State* m_state;
    std::uint32_t m_eventType;
    std::uint64_t m_handleCounter = 0;
    // Nested deliveries (a handler sending an event of the same type) count up; changes wait for 0.
    std::uint32_t m_dispatching = 0;
    Vector<PendingAdd> m_pendingAdds;
    Vector<PendingRemoval> m_pendingRemovals;
    UnorderedMap<std::uint32_t, CallbackList> m_targets;
};

// The script handler containers of a world, one per subscribed event type, kept until the storage
// goes. The world's Lua system is this storage on the entity bus.
class LuaEntityEventHandlerStorage : public EventHandlerStorage<Entity> {
public:
    LuaEntityEventHandlerStorage();
    LuaEntityEventHandlerStorage(const LuaEntityEventHandlerStorage&) = delete;
    LuaEntityEventHandlerStorage& operator=(const LuaEntityEventHandlerStorage&) = delete;

    // Null when no script subscribed to the type.
    EventHandlerContainerInterface<Entity>* GetContainer(EventTypeId id) override;
    LuaEventHandlerContainer* FindLuaContainer(std::uint32_t eventType) const;
    // A new container takes the storage's Lua state.
    LuaEventHandlerContainer& GetOrCreateContainer(std::uint32_t eventType);

    lua_State* GetStorageLuaState() const { return m_luaState; }
    // The state every container calls into, those made later included.
    void SetStorageLuaState(lua_State* state);
    std::size_t GetContainerCount() const { return m_containers.size(); }

protected:
    ~LuaEntityEventHandlerStorage();
    // Deletes every container.
    void ClearContainers();

private:
    lua_State* m_luaState = nullptr;
    UnorderedMap<std::uint32_t, UniquePtr<LuaEventHandlerContainer>> m_containers;
};

} // namespace Vant
