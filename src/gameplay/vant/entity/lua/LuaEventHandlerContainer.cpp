#include "gameplay/vant/entity/lua/LuaEventHandlerContainer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <lua.hpp>
#include <luabind/detail/pcall.hpp>
#include <luabind/object.hpp>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/event/EntityEventTypes.h"
#include "vuz/vant/event/EventQueue.h"
#include "vuz/vant/event/EventQueueCallbackRef.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaCallScope.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace Vant {
namespace {

constexpr const char* kLuaHandlerContainerLocation = "gameplay/vant/entity/lua/LuaEventHandlerContainer";

// The event as a Lua value on top of the stack: what the event type's converter makes of it, nil without
// one. False, nothing pushed, when the converter fails (a class not bound into the state).
bool PushLuaEvent(lua_State* state, LuaConverterFn converter, std::uint32_t eventType, void* event) {
    if (!converter) {
        lua_pushnil(state);
        return true;
    }
    try {
        // Entity events are no SelfAwareType: their converters take the record's address back as theirs.
        luabind::object value = converter(state, reinterpret_cast<SelfAwareType*>(event));
        value.push(state);
        return true;
    } catch (const std::exception& error) {
        UtfString line("ERROR: event not handed to scripts: ");
        line += error.what();
        line += ": ";
        const Type* type = FindEntityEventType(eventType);
        line += type ? type->GetName() : "?";
        Log(line.c_str(), kLuaHandlerContainerLocation);
        return false;
    }
}

} // namespace

LuaEventHandlerContainer::LuaEventHandlerContainer(lua_State* state, std::uint32_t eventType)
    : m_state(state), m_eventType(eventType) {
    m_targets.rehash(16);
    m_targets.max_load_factor(1.0f);
}

LuaEventHandlerContainer::~LuaEventHandlerContainer() = default;

std::uint64_t LuaEventHandlerContainer::AddHandler(Entity target, const LuaObject& function,
                                                   const LuaObject& instance) {
    Callback callback;
    callback.handle = ++m_handleCounter;
    callback.function = function;
    callback.instance = instance;
    const std::uint64_t handle = callback.handle;
    if (m_dispatching != 0)
        m_pendingAdds.push_back(PendingAdd{target, std::move(callback)});
    else
        m_targets[target.GetHandle()].push_back(std::move(callback));
    return handle;
}

bool LuaEventHandlerContainer::RemoveHandler(Entity target, std::uint64_t handle) {
    if (m_dispatching != 0) {
        for (PendingAdd& pending : m_pendingAdds) {
            if (pending.target == target && pending.callback.handle == handle && pending.callback.active) {
                pending.callback.active = false;
                return true;
            }
        }
    }
    auto found = m_targets.find(target.GetHandle());
    if (found == m_targets.end())
        return false;
    CallbackList& list = found->second;
    auto entry = std::find_if(list.begin(), list.end(),
                              [handle](const Callback& callback) { return callback.handle == handle; });
    if (entry == list.end() || !entry->active)
        return false;
    if (m_dispatching != 0) {
        // The list is being walked: the entry stays in place, silent, until the delivery ends.
        entry->active = false;
        m_pendingRemovals.push_back(PendingRemoval{target, handle});
    } else {
        list.erase(entry);
    }
    return true;
}

void LuaEventHandlerContainer::RemoveHandler(const EventNodeBase*) {}

void LuaEventHandlerContainer::DispatchQueueRange(EventQueueInterface<Entity>& queue, int first, int count) {
    const EventTypeId id = queue.GetEventTypeId();
    auto deliver = [this, id](const void* address, void* event, float) {
        Dispatch(id, *static_cast<const Entity*>(address), event, 1);
    };
    const EventQueueCallbackRef callback = EventQueueCallbackRef::Of(deliver);
    queue.DispatchRange(&callback, first, count);
}

void LuaEventHandlerContainer::DispatchQueue(EventQueueInterface<Entity>& queue) {
    DispatchQueueRange(queue, 0, static_cast<int>(queue.GetEventCount()));
}

void LuaEventHandlerContainer::Dispatch(EventTypeId id, Entity address, void* events, int count) {
    if (count <= 0 || !m_state || m_targets.empty())
        return;
    std::uint64_t stride = 0;
    if (count > 1) {
        const Type* type = FindEntityEventType(id);
        if (!type || type->GetSize() == 0) {
            Log("ERROR: events of an unknown size: only the first is handed to scripts", kLuaHandlerContainerLocation);
            count = 1;
        } else {
            stride = type->GetSize();
        }
    }
    ++m_dispatching;
    auto own = m_targets.find(address.GetHandle());
    // Lists stay where they are while events are delivered: additions wait for the end.
    CallbackList* ownList = own == m_targets.end() ? nullptr : &own->second;
    CallbackList* everyList = nullptr;
    if (address.IsValid()) {
        auto every = m_targets.find(Entity::kNone);
        everyList = every == m_targets.end() ? nullptr : &every->second;
    }
    if (ownList || everyList) {
        const LuaConverterFn converter = LuaRegistry::GetInstance().GetConverter(TypeHash(m_eventType));
        unsigned char* bytes = static_cast<unsigned char*>(events);
        for (int i = 0; i < count; ++i) {
            void* event = bytes + static_cast<std::uint64_t>(i) * stride;
            const int top = lua_gettop(m_state);
            if (!PushLuaEvent(m_state, converter, m_eventType, event))
                continue;
            const int value = lua_gettop(m_state);
            if (ownList)
                CallList(*ownList, value);
            if (everyList)
                CallList(*everyList, value);
            lua_settop(m_state, top);
        }
    }
    if (--m_dispatching == 0)
        ApplyPending();
}

void LuaEventHandlerContainer::CallList(CallbackList& list, int eventIndex) {
    // Indexed: the list never grows while it is walked, and removals only silence entries.
    const std::size_t end = list.size();
    for (std::size_t i = 0; i < end; ++i) {
        Callback& callback = list[i];
        if (!callback.active)
            continue;
        LuaCallScope scope(StringHash(callback.instance.GetScriptName().GetHash()));
        lua_checkstack(m_state, 4);
        callback.function.Push();
        if (callback.function.IsNil())
            lua_pushnil(m_state);
        callback.instance.Push();
        if (callback.instance.IsNil())
            lua_pushnil(m_state);
        lua_pushvalue(m_state, eventIndex);
        if (luabind::detail::pcall(m_state, 2, 1) != 0)
            OnLuaError(m_state);
        lua_pop(m_state, 1);
    }
}

void LuaEventHandlerContainer::ApplyPending() {
    // Taken out first: applying never runs scripts, but keep the lists stable all the same.
    Vector<PendingAdd> adds = std::move(m_pendingAdds);
    m_pendingAdds.clear();
    for (PendingAdd& pending : adds) {
        if (pending.callback.active)
            m_targets[pending.target.GetHandle()].push_back(std::move(pending.callback));
    }
    Vector<PendingRemoval> removals = std::move(m_pendingRemovals);
    m_pendingRemovals.clear();
    for (const PendingRemoval& removal : removals) {
        auto found = m_targets.find(removal.target.GetHandle());
        if (found == m_targets.end())
            continue;
        CallbackList& list = found->second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Callback& callback) { return callback.handle == removal.handle; }),
                   list.end());
    }
}

std::size_t LuaEventHandlerContainer::GetHandlerCount(Entity target) const {
    auto found = m_targets.find(target.GetHandle());
    if (found == m_targets.end())
        return 0;
    return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(),
                                                  [](const Callback& callback) { return callback.active; }));
}

LuaEntityEventHandlerStorage::LuaEntityEventHandlerStorage() = default;

LuaEntityEventHandlerStorage::~LuaEntityEventHandlerStorage() = default;

EventHandlerContainerInterface<Entity>* LuaEntityEventHandlerStorage::GetContainer(EventTypeId id) {
    return FindLuaContainer(id);
}

LuaEventHandlerContainer* LuaEntityEventHandlerStorage::FindLuaContainer(std::uint32_t eventType) const {
    auto found = m_containers.find(eventType);
    return found == m_containers.end() ? nullptr : found->second.get();
}

LuaEventHandlerContainer& LuaEntityEventHandlerStorage::GetOrCreateContainer(std::uint32_t eventType) {
    UniquePtr<LuaEventHandlerContainer>& slot = m_containers[eventType];
    if (!slot)
        slot = MakeUnique<LuaEventHandlerContainer>(GetGlobalAllocator(), m_luaState, eventType);
    return *slot;
}

void LuaEntityEventHandlerStorage::SetStorageLuaState(lua_State* state) {
    m_luaState = state;
    for (auto& entry : m_containers)
        entry.second->SetLuaState(state);
}

void LuaEntityEventHandlerStorage::ClearContainers() { m_containers.clear(); }

} // namespace Vant
