#include "gameplay/vant/entity/lua/LuaEventHandler.h"

#include <cstddef>

#include <lua.hpp>

#include "gameplay/vant/entity/lua/LuaEventHandlerContainer.h"

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// Members of classes that are not standard layout: their offsets are fixed all the same.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

std::size_t StlHash<LuaHandlerKey>::operator()(const LuaHandlerKey& key) const noexcept {
    std::uint64_t hash = MixHash64((std::uint64_t(key.event) << 32) | key.target);
    return static_cast<std::size_t>(MixHash64(hash ^ key.callback.GetHash()));
}

LuaEventCallback& LuaEventCallback::operator=(LuaEventCallback&& other) noexcept {
    handle = other.handle;
    callback = std::move(other.callback);
    return *this;
}

LuaEventHandler::LuaEventHandler() { m_handlers.max_load_factor(1.0f); }

LuaEventHandler::LuaEventHandler(const LuaEventHandler& other) : LuaEventHandler() { CopyDetached(other); }

// A move must not carry subscriptions along: the registry knows them by the source's entries.
LuaEventHandler::LuaEventHandler(LuaEventHandler&& other) : LuaEventHandler() { CopyDetached(other); }

LuaEventHandler& LuaEventHandler::operator=(const LuaEventHandler& other) {
    if (this != &other) {
        Clear();
        CopyDetached(other);
    }
    return *this;
}

LuaEventHandler& LuaEventHandler::operator=(LuaEventHandler&& other) {
    return *this = static_cast<const LuaEventHandler&>(other);
}

LuaEventHandler::~LuaEventHandler() { Clear(); }

void LuaEventHandler::SetAttachment(const LuaObject& owner, LuaEntityEventHandlerStorage* registry) {
    m_owner = owner;
    m_registry = registry;
}

void LuaEventHandler::Clear() {
    UnregisterAll();
    m_owner.Reset();
    m_registry = nullptr;
}

void LuaEventHandler::Register(std::uint32_t target, UtfStringView eventName, UtfStringView method) {
    const LuaHandlerKey key{StringHash(eventName).GetHash(), target, StringHash(method)};
    auto inserted = m_handlers.try_emplace(key);
    LuaEventCallback& entry = inserted.first->second;
    if (entry.handle != 0)
        return;
    if (inserted.second)
        entry.callback = UtfString(method);
    Subscribe(key, entry);
}

bool LuaEventHandler::Unregister(std::uint32_t target, UtfStringView eventName, UtfStringView method) {
    const LuaHandlerKey key{StringHash(eventName).GetHash(), target, StringHash(method)};
    auto found = m_handlers.find(key);
    if (found == m_handlers.end())
        return false;
    Unsubscribe(found->first, found->second);
    m_handlers.erase(found);
    return true;
}

void LuaEventHandler::UnregisterAll() {
    for (auto& entry : m_handlers)
        Unsubscribe(entry.first, entry.second);
    m_handlers.clear();
}

void LuaEventHandler::Bind(const LuaObject& owner, LuaEntityEventHandlerStorage* registry) {
    m_owner = owner;
    m_registry = registry;
    for (auto& entry : m_handlers) {
        if (entry.second.handle == 0)
            Subscribe(entry.first, entry.second);
    }
}

void LuaEventHandler::Subscribe(const LuaHandlerKey& key, LuaEventCallback& entry) {
    lua_State* state = m_owner.GetState();
    if (!m_registry || !state)
        return;
    // Through the instance's own lookup: stored members first, then its class.
    const int top = lua_gettop(state);
    m_owner.Push();
    lua_getfield(state, -1, entry.callback.c_str());
    LuaObject function = LuaObject::FromTop(state, m_owner.GetScriptName());
    lua_settop(state, top);
    entry.handle = m_registry->GetOrCreateContainer(key.event).AddHandler(Entity(key.target), function, m_owner);
}

void LuaEventHandler::Unsubscribe(const LuaHandlerKey& key, LuaEventCallback& entry) {
    if (entry.handle == 0 || !m_registry)
        return;
    if (LuaEventHandlerContainer* container = m_registry->FindLuaContainer(key.event))
        container->RemoveHandler(Entity(key.target), entry.handle);
    entry.handle = 0;
}

void LuaEventHandler::CopyDetached(const LuaEventHandler& other) {
    for (const auto& entry : other.m_handlers) {
        LuaEventCallback callback;
        callback.callback = entry.second.callback;
        m_handlers.emplace(entry.first, std::move(callback));
    }
}

void RegisterLuaEventHandlerTypes(TypeRegistry& registry) {
    Type* key = registry.GetType<LuaHandlerKey>();
    if (key->FindField("event"))
        return;
    key->AddField<std::uint32_t>("event", offsetof(LuaHandlerKey, event));
    key->AddField<std::uint32_t>("target", offsetof(LuaHandlerKey, target));
    key->AddField<StringHash>("callback", offsetof(LuaHandlerKey, callback));
    TypeRegistry::RefreshTypeFlags(*key);

    Type* callback = registry.GetType<LuaEventCallback>();
    // A subscription lives only as long as its registry.
    callback->AddField<std::uint64_t>("handle", offsetof(LuaEventCallback, handle)).AddFlags(FieldFlags::NotSerialized);
    callback->AddField<UtfString>("callback", offsetof(LuaEventCallback, callback));
    TypeRegistry::RefreshTypeFlags(*callback);

    Type* handler = registry.GetType<LuaEventHandler>();
    handler->AddField<LuaEventHandler::Map>("handlers", offsetof(LuaEventHandler, m_handlers));
    TypeRegistry::RefreshTypeFlags(*handler);
}

namespace {

const StaticTypeRegistration g_luaHandlerKeyQueued(TypeHashOf<LuaHandlerKey>(), &RegisterLuaEventHandlerTypes);
const StaticTypeRegistration g_luaEventCallbackQueued(TypeHashOf<LuaEventCallback>(), &RegisterLuaEventHandlerTypes);
const StaticTypeRegistration g_luaEventHandlerQueued(TypeHashOf<LuaEventHandler>(), &RegisterLuaEventHandlerTypes);

} // namespace
} // namespace Vant
