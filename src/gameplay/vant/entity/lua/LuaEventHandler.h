#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/script/LuaObject.h"

namespace Vant {

class LuaEntityEventHandlerStorage;
class TypeRegistry;

// Which entity-bus event of which entity a script handles, and by which of its methods.
struct LuaHandlerKey {
    std::uint32_t event = 0;  // type hash of the event type
    std::uint32_t target = 0; // 32-bit entity handle
    StringHash callback;      // hash of the method name

    bool operator==(const LuaHandlerKey& other) const {
        return event == other.event && target == other.target && callback == other.callback;
    }
};

// Every field counts.
template <> struct StlHash<LuaHandlerKey> { std::size_t operator()(const LuaHandlerKey& key) const noexcept; };

// One registered handler: the method name, and the subscription while the handler is attached (never
// saved: a loaded handler subscribes again).
struct LuaEventCallback {
    LuaEventCallback() = default;
    LuaEventCallback(const LuaEventCallback& other) = default;
    LuaEventCallback(LuaEventCallback&& other) noexcept : handle(other.handle), callback(std::move(other.callback)) {}
    LuaEventCallback& operator=(const LuaEventCallback& other) = default;
    LuaEventCallback& operator=(LuaEventCallback&& other) noexcept;

    std::uint64_t handle = 0; // 0: not subscribed
    UtfString callback;
};

// The event handlers a script registered. A copy (and a move, which copies) is detached: same keys and
// names, every handle 0, no script object and no registry; it subscribes again when attached.
class LuaEventHandler {
public:
    using Map = UnorderedMap<LuaHandlerKey, LuaEventCallback>;

    LuaEventHandler();
    LuaEventHandler(const LuaEventHandler& other);
    LuaEventHandler(LuaEventHandler&& other);
    LuaEventHandler& operator=(const LuaEventHandler& other);
    LuaEventHandler& operator=(LuaEventHandler&& other);
    ~LuaEventHandler();

    Map& GetHandlers() { return m_handlers; }
    const Map& GetHandlers() const { return m_handlers; }
    const LuaObject& GetOwner() const { return m_owner; }
    LuaEntityEventHandlerStorage* GetRegistry() const { return m_registry; }

    // Entries whose handle is not 0 are subscribed in the registry; the caller that subscribes them sets
    // the owner and the registry here.
    void SetAttachment(const LuaObject& owner, LuaEntityEventHandlerStorage* registry);
    // Unsubscribes and drops every entry, and forgets the owner and the registry.
    void Clear();

    // Subscribes the owner's method (looked up through the owner: its stored members, then its class; nil
    // when neither has it) to the event type for the target (Entity::kNone: every entity). An entry of the
    // same target, event and method is kept as it is. Without a registry the entry waits for Bind.
    void Register(std::uint32_t target, UtfStringView eventName, UtfStringView method);
    // Unsubscribes and drops one entry; false when there was none.
    bool Unregister(std::uint32_t target, UtfStringView eventName, UtfStringView method);
    // Unsubscribes and drops every entry.
    void UnregisterAll();
    // Sets the owner and the registry, then subscribes every entry that is not (a copied or restored
    // map: all of them).
    void Bind(const LuaObject& owner, LuaEntityEventHandlerStorage* registry);

private:
    friend void RegisterLuaEventHandlerTypes(TypeRegistry& registry);

    void CopyDetached(const LuaEventHandler& other);
    void Subscribe(const LuaHandlerKey& key, LuaEventCallback& entry);
    void Unsubscribe(const LuaHandlerKey& key, LuaEventCallback& entry);

    Map m_handlers;
    LuaObject m_owner;
    LuaEntityEventHandlerStorage* m_registry = nullptr;
};

// Files "LuaHandlerKey", "LuaEventCallback", "LuaEventHandler" and the handler map.
void RegisterLuaEventHandlerTypes(TypeRegistry& registry);

} // namespace Vant
