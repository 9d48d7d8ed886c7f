#pragma once

#include <cstddef>
#include <vector>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/StaticList.h"
#include "vuz/vant/reflection/TypeHash.h"

struct lua_State;

namespace Vant {

class TypeRegistry;

using RegisterTypeFn = void (*)(TypeRegistry& registry);
using LuaBindingFn = void (*)(lua_State* state);

// The queue of type registration functions that static initialisers fill, one per type hash
// (the first queued wins), run once by the framework in ascending unsigned hash order. Also keeps
// the Lua class bindings that the Lua state runs when it is set up.
class TypeRegistrar {
public:
    struct Entry {
        TypeHash hash;
        RegisterTypeFn function;
    };
    struct LuaBinding {
        TypeHash hash;
        LuaBindingFn function;
    };

    // The process-wide table, from the singleton factory, with every static registration made so
    // far queued into it.
    static TypeRegistrar* GetInstance();

    // The slot of the hash, inserted empty in sorted place when absent.
    RegisterTypeFn& Slot(TypeHash hash);
    // Queues the function unless the hash is queued already. True when it was (nothing changes).
    bool Add(TypeHash hash, RegisterTypeFn function);
    // Runs every queued function once, in ascending hash order. Later calls do nothing; the flag
    // is set before the first function runs, so a throwing function is not retried.
    void RunAll(TypeRegistry& registry);
    bool IsDone() const { return m_done; }

    const std::vector<Entry, StlAllocatorProxy<Entry>>& GetEntries() const { return m_entries; }

    // Appended in queuing order; the Lua state runs them.
    void AddLuaBinding(TypeHash hash, LuaBindingFn function);
    const std::vector<LuaBinding, StlAllocatorProxy<LuaBinding>>& GetLuaBindings() const { return m_luaBindings; }

private:
    friend class StaticTypeRegistration;
    // Queues the static registrations made since the last call, in the order they were made.
    void TakeStaticRegistrations();

    bool m_done = false;
    std::vector<Entry, StlAllocatorProxy<Entry>> m_entries;
    std::vector<LuaBinding, StlAllocatorProxy<LuaBinding>> m_luaBindings;
};

// A static registration: one object per registered type, made by a static initialiser. It only
// links itself into a list (see StaticList); the process table takes the list over when it is next
// asked for.
class StaticTypeRegistration : public StaticListNode {
public:
    StaticTypeRegistration(TypeHash hash, RegisterTypeFn function) noexcept;

private:
    friend class TypeRegistrar;
    TypeHash m_hash;
    RegisterTypeFn m_function;
};

} // namespace Vant

// Queues the registration function of a type at static initialisation, under the type's hash.
#define VANT_QUEUE_TYPE_REGISTRATION(X, function)                                                                      \
    static ::Vant::StaticTypeRegistration VANT_REGISTRATION_FLAG_NAME(__LINE__)(::Vant::TypeHashOf<X>(), function)
#define VANT_REGISTRATION_FLAG_NAME(line) VANT_REGISTRATION_FLAG_NAME_(line)
#define VANT_REGISTRATION_FLAG_NAME_(line) g_typeRegistrationQueued##line
