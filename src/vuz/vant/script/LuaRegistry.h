#pragma once

#include <cstddef>
#include <memory>

#include "vuz/vant/base/StaticList.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/reflection/TypeName.h"

struct lua_State;

namespace luabind {
namespace adl {
class object;
} // namespace adl
using adl::object;
} // namespace luabind

namespace Vant {

class SelfAwareType;
class TypeRegistry;

// Binds one class (or a group of functions) into a Lua state.
using LuaClassRegistrationFn = void (*)(lua_State* state);
// Turns a native object of a bound class, known by its type hash, into a Lua value of that state; a null
// object gives nil.
using LuaConverterFn = luabind::object (*)(lua_State* state, SelfAwareType* object);
// The same for a value class that is no SelfAwareType (a view, a plain record): given the address of a value
// of the class the hash names; the Lua value refers to it, or is a copy where the class is bound by value.
// Kept apart from the converters above so that nothing hands such a value over as a SelfAwareType.
using LuaValueConverterFn = luabind::object (*)(lua_State* state, const void* value);

// What the Lua states of the worlds are given: class registrations (type hash, function), run on a state
// base classes first, and one converter per type hash. Filled by static registrations before any world's
// state exists; no lock of its own, so states must not be set up concurrently with each other or with
// registrations.
class LuaRegistry {
public:
    LuaRegistry();
    ~LuaRegistry();
    LuaRegistry(const LuaRegistry&) = delete;
    LuaRegistry& operator=(const LuaRegistry&) = delete;

    // The process's registry, with every static registration made so far.
    static LuaRegistry& GetInstance();

    // A hash added twice binds twice.
    void AddClassRegistration(TypeHash hash, LuaClassRegistrationFn registration);
    // Replaces the converter of the hash.
    void SetConverter(TypeHash hash, LuaConverterFn converter);
    // Null when the hash has none.
    LuaConverterFn GetConverter(TypeHash hash) const;
    // Replaces the value converter of the hash; null when the hash has none.
    void SetValueConverter(TypeHash hash, LuaValueConverterFn converter);
    LuaValueConverterFn GetValueConverter(TypeHash hash) const;
    std::size_t GetClassRegistrationCount() const;

    // Orders the registrations so that a class comes before the classes derived from it (by the records
    // of `types`; otherwise in the order they were made) and runs each on the state.
    void RegisterAll(lua_State* state, const TypeRegistry& types);

private:
    friend class StaticLuaRegistration;
    void TakeStaticRegistrations();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A class registration and its converter made by a static initialiser: it only links itself into a list
// (static initialisation allocates nothing); the process's registry takes the list over when asked for.
class StaticLuaRegistration : public StaticListNode {
public:
    StaticLuaRegistration(TypeHash hash, LuaClassRegistrationFn registration, LuaConverterFn converter,
                          LuaValueConverterFn valueConverter = nullptr) noexcept;

private:
    friend class LuaRegistry;
    TypeHash m_hash;
    LuaClassRegistrationFn m_registration;
    LuaConverterFn m_converter;
    LuaValueConverterFn m_valueConverter;
};

} // namespace Vant

// Queues the Lua class registration and converter of X at static initialisation, under X's type hash.
#define VANT_QUEUE_LUA_REGISTRATION(X, registration, converter)                                                        \
    static const ::Vant::StaticLuaRegistration VANT_LUA_REGISTRATION_NAME(__LINE__)(::Vant::TypeHashOf<X>(),           \
                                                                                    registration, converter)
#define VANT_LUA_REGISTRATION_NAME(line) VANT_LUA_REGISTRATION_NAME_(line)
#define VANT_LUA_REGISTRATION_NAME_(line) g_luaRegistrationQueued##line
