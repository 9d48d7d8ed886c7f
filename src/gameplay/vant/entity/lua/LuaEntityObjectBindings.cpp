// The Lua side of script objects: the classes "LuaEntityObject", "LuaGraphNode", "LuaGraphNodeSelector",
// "LuaObjectiveScript" and "Database", their converters, the property-map lookups of script instances and
// the three entries of an object's life; and the class "TypeInstance", a view of a reflected value that
// scripts read and write as text and descend into by field name (bound by value; its converter takes
// TypeInstance values, not self-aware objects). One unit, so that the registrations link with the objects.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include <lua.hpp>
#include <luabind/adopt_policy.hpp>
#include <luabind/class.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>
#include <luabind/wrapper_base.hpp>

#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/flowgraph/LuaGraphNode.h"
#include "gameplay/vant/entity/lua/LuaEntityObject.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "gameplay/vant/entity/lua/LuaTypeInstance.h"
#include "gameplay/vant/entity/objective/LuaObjectiveScript.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/EntityEventBase.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaCallScope.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace Vant {
namespace {

constexpr const char* kLuaEntityObjectLocation = "gameplay/vant/entity/lua/LuaEntityObject";

// Whether native code took over an object that a script class made (see AdoptLuaEntityObject).
class LuaNativeOwnership {
public:
    bool IsOwnedByNative() const { return m_ownedByNative; }
    void SetOwnedByNative() { m_ownedByNative = true; }

protected:
    ~LuaNativeOwnership() = default;

private:
    bool m_ownedByNative = false;
};

void DetachLuaInstance(const luabind::wrap_base& wrapper);

LuaObject LuaContextOf(const luabind::object& self) {
    lua_State* state = self.interpreter();
    if (!state)
        return LuaObject();
    self.push(state);
    return LuaObject::FromTop(state, IdString(GetCurrentScriptName().GetHash()));
}

// What a script class derived from one of the script object classes makes: the object and the binding's
// link to its Lua instance. Made by the binding with `new`; once native code owns it, it goes back the same
// way.
template <class Base>
class LuaScriptObjectWrapper final : public Base, public LuaNativeOwnership, public luabind::wrap_base {
public:
    explicit LuaScriptObjectWrapper(const luabind::object& self) : Base(LuaContextOf(self)) {}
    // An object that native code owned goes while scripts may still hold its instance: the instance is
    // cut off from it (see DetachLuaInstance), so that they never reach freed memory. Lua's collector
    // destroys the objects it owns: their instances are going too.
    ~LuaScriptObjectWrapper() override {
        if (IsOwnedByNative())
            DetachLuaInstance(*this);
    }
};

using LuaEntityObjectWrapper = LuaScriptObjectWrapper<LuaEntityObject>;
using LuaGraphNodeWrapper = LuaScriptObjectWrapper<LuaGraphNode>;
using LuaGraphNodeSelectorWrapper = LuaScriptObjectWrapper<LuaGraphNodeSelector>;
using LuaObjectiveScriptWrapper = LuaScriptObjectWrapper<LuaObjectiveScript>;

int LuaDetachedIndex(lua_State* state) {
    lua_pushnil(state);
    return 1;
}

int LuaDetachedNewIndex(lua_State*) { return 0; }

// What instances of gone objects get as their metatable: no luabind tag (the binding no longer takes them
// for instances), reads give nil, writes do nothing, and the binding's own collector still frees the rest.
char g_luaDetachedMetatableKey;

void PushDetachedMetatable(lua_State* state, int instance) {
    lua_pushlightuserdata(state, &g_luaDetachedMetatableKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (lua_istable(state, -1))
        return;
    lua_pop(state, 1);
    lua_createtable(state, 0, 4);
    if (lua_getmetatable(state, instance)) {
        lua_getfield(state, -1, "__gc");
        lua_setfield(state, -3, "__gc");
        lua_pop(state, 1);
    }
    lua_pushcfunction(state, &LuaDetachedIndex);
    lua_setfield(state, -2, "__index");
    lua_pushcfunction(state, &LuaDetachedNewIndex);
    lua_setfield(state, -2, "__newindex");
    lua_pushboolean(state, 1);
    lua_setfield(state, -2, "__metatable");
    lua_pushlightuserdata(state, &g_luaDetachedMetatableKey);
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

void DetachLuaInstance(const luabind::wrap_base& wrapper) {
    const luabind::wrapped_self_t& self = luabind::detail::wrap_access::ref(wrapper);
    lua_State* state = self.state();
    if (!state)
        return;
    const int top = lua_gettop(state);
    self.get(state);
    if (luabind::detail::get_instance(state, -1)) {
        const int instance = lua_gettop(state);
        PushDetachedMetatable(state, instance);
        lua_setmetatable(state, instance);
    }
    lua_settop(state, top);
}

// The global operators new and delete, as an allocator: the owner of an adopted object frees it the way
// the binding made it.
class LuaBindingHeapAllocator final : public Allocator {
public:
    void* Allocate(std::size_t size) override { return ::operator new(size, std::nothrow); }
    void Free(void* pointer) override { ::operator delete(pointer); }
    bool Owns(void*&) override { return false; }
};

LuaBindingHeapAllocator g_luaBindingHeap;

luabind::object LuaEntityNil(lua_State* state) {
    lua_pushnil(state);
    luabind::object nil(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return nil;
}

// Script instances are the objects themselves: the converter hands Lua the instance with its fields, never
// a second wrapper. An object without an instance in that state is referred to through the class.
luabind::object ConvertLuaEntityObject(lua_State* state, SelfAwareType* object) {
    if (!object)
        return LuaEntityNil(state);
    LuaEntityObject* entityObject = static_cast<LuaEntityObject*>(object);
    const LuaObject& context = entityObject->GetContext();
    if (context.IsNil() || context.GetState() != state)
        return luabind::object(state, entityObject);
    context.Push();
    luabind::object self(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return self;
}

// Databases are no SelfAwareType: the registry hands over the database's own address.
luabind::object ConvertDatabase(lua_State* state, SelfAwareType* object) {
    if (!object)
        return LuaEntityNil(state);
    return luabind::object(state, reinterpret_cast<Database*>(object));
}

// The base of entity events binds nothing: only its converter serves, for events of no class of their own.
void BindNothing(lua_State*) {}

luabind::object ConvertEntityEventBase(lua_State* state, SelfAwareType* object) {
    if (!object)
        return LuaEntityNil(state);
    return luabind::object(state, reinterpret_cast<EntityEventBase*>(object));
}

// The key of a property-map lookup and the object it belongs to: only string keys that do not begin with
// two underscores and hash to something, on instances of classes derived from "LuaEntityObject".
LuaEntityObject* FindPropertyOwner(lua_State* state, StringHash& hash) {
    if (lua_type(state, 2) != LUA_TSTRING)
        return nullptr;
    std::size_t length = 0;
    const char* key = lua_tolstring(state, 2, &length);
    if (length >= 2 && key[0] == '_' && key[1] == '_')
        return nullptr;
    hash = StringHash(StringHash::CalcHash(UtfStringView(key, length)));
    if (hash.IsEmpty())
        return nullptr;
    return GetLuaEntityObjectValue(state, 1);
}

int LuaEntityObjectIndex(lua_State* state) {
    StringHash hash;
    if (LuaEntityObject* object = FindPropertyOwner(state, hash)) {
        const LuaStoredMembers& members = object->GetStoredMembers();
        auto found = members.find(hash);
        if (found != members.end() && !found->second.IsNil()) {
            found->second.Push();
            return 1;
        }
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    lua_call(state, 2, 1);
    return 1;
}

int LuaEntityObjectNewIndex(lua_State* state) {
    StringHash hash;
    if (LuaEntityObject* object = FindPropertyOwner(state, hash)) {
        LuaStoredMembers& members = object->GetStoredMembers();
        if (lua_isnil(state, 3))
            members.erase(hash);
        else
            members[hash] = LuaObject::FromIndex(state, 3, object->GetContext().GetScriptName());
        return 0;
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    lua_pushvalue(state, 3);
    lua_call(state, 3, 0);
    return 0;
}

// Puts the lookup in front of the binding's own in the metatable at the index, once.
void InstallPropertyLookup(lua_State* state, int metatable, const char* name, lua_CFunction lookup) {
    lua_getfield(state, metatable, name);
    if (lua_tocfunction(state, -1) == lookup) {
        lua_pop(state, 1);
        return;
    }
    lua_pushcclosure(state, lookup, 1);
    lua_setfield(state, metatable, name);
}

std::string LuaEntityObjectToString(const LuaEntityObject& object) {
    char text[64];
    std::snprintf(text, sizeof text, "Vant::LuaEntityObject:%p", static_cast<const void*>(&object));
    return text;
}

std::string LuaObjectiveScriptToString(const LuaObjectiveScript& object) {
    char text[64];
    std::snprintf(text, sizeof text, "Vant::LuaObjectiveScript:%p", static_cast<const void*>(&object));
    return text;
}

void LuaGraphNodeSetFinished(LuaGraphNode& node) { node.SetFinished(true); }
void LuaGraphNodeSetSuspended(LuaGraphNode& node, bool suspended) { node.SetSuspended(suspended); }
void LuaGraphNodeSelectorSetFinished(LuaGraphNodeSelector& node, const char* selected) {
    node.FinishWith(UtfStringView(selected));
}

std::uint32_t LuaTargetOf(lua_Number target) {
    // -1 (INVALID_ID) is every entity; handles are read as unsigned.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(target));
}

void LuaObjectRegisterHandler(LuaEntityObject& object, lua_Number target, const char* eventName, const char* method) {
    if (object.IsReleased())
        return;
    object.GetEventHandlers().Register(LuaTargetOf(target), UtfStringView(eventName), UtfStringView(method));
}

void LuaObjectUnregisterHandler(LuaEntityObject& object, lua_Number target, const char* eventName, const char* method) {
    object.GetEventHandlers().Unregister(LuaTargetOf(target), UtfStringView(eventName), UtfStringView(method));
}

void LuaObjectUnregisterHandlers(LuaEntityObject& object) { object.GetEventHandlers().UnregisterAll(); }

// Databases as scripts see them: typed reads that give a default for a missing key (a script cannot end
// the process by asking) and typed writes.
std::int32_t LuaDatabaseGetInt(const Database& database, const char* key) {
    return database.GetIntOrDefault(UtfStringView(key), 0);
}
float LuaDatabaseGetFloat(const Database& database, const char* key) {
    return database.GetFloatOrDefault(UtfStringView(key), 0.0f);
}
std::string LuaDatabaseGetString(const Database& database, const char* key) {
    UtfString value = database.GetStringOrDefault(UtfStringView(key), UtfStringView(""));
    return std::string(value.data(), value.size());
}
bool LuaDatabaseHasInt(const Database& database, const char* key) { return database.HasInt(UtfStringView(key)); }
bool LuaDatabaseHasFloat(const Database& database, const char* key) { return database.HasFloat(UtfStringView(key)); }
bool LuaDatabaseHasString(const Database& database, const char* key) { return database.HasString(UtfStringView(key)); }
void LuaDatabaseSetInt(Database& database, const char* key, std::int32_t value) {
    database.SetInt(UtfStringView(key), value);
}
void LuaDatabaseSetFloat(Database& database, const char* key, float value) {
    database.SetFloat(UtfStringView(key), value);
}
void LuaDatabaseSetString(Database& database, const char* key, const char* value) {
    database.SetString(UtfStringView(key), UtfStringView(value));
}

} // namespace

void BindLuaEntityObjectClass(lua_State* state) {
    luabind::module(state)[luabind::class_<LuaEntityObject, LuaEntityObjectWrapper>("LuaEntityObject")
                               .def(luabind::constructor<const luabind::object&>())
                               .def("__tostring", &LuaEntityObjectToString)
                               .def("CreateStateMachine", &LuaEntityObject::CreateStateMachine)
                               .def("DestroyStateMachine", &LuaEntityObject::DestroyStateMachine)
                               .def("RegisterHandler", &LuaObjectRegisterHandler)
                               .def("UnregisterHandler", &LuaObjectUnregisterHandler)
                               .def("UnregisterHandlers", &LuaObjectUnregisterHandlers)];
}

void BindLuaGraphNodeClass(lua_State* state) {
    luabind::module(
        state)[luabind::class_<LuaGraphNode, luabind::bases<LuaEntityObject>, LuaGraphNodeWrapper>("LuaGraphNode")
                   .def(luabind::constructor<const luabind::object&>())
                   .def("SetFinished", &LuaGraphNodeSetFinished)
                   .def("SetSuspended", &LuaGraphNodeSetSuspended)];
}

void BindLuaGraphNodeSelectorClass(lua_State* state) {
    luabind::module(
        state)[luabind::class_<LuaGraphNodeSelector, luabind::bases<LuaGraphNode>, LuaGraphNodeSelectorWrapper>(
                   "LuaGraphNodeSelector")
                   .def(luabind::constructor<const luabind::object&>())
                   .def("SetFinished", &LuaGraphNodeSelectorSetFinished)];
}

void BindLuaObjectiveScriptClass(lua_State* state) {
    luabind::module(
        state)[luabind::class_<LuaObjectiveScript, luabind::bases<LuaEntityObject>, LuaObjectiveScriptWrapper>(
                   "LuaObjectiveScript")
                   .def(luabind::constructor<const luabind::object&>())
                   .def("__tostring", &LuaObjectiveScriptToString)];
}

void BindLuaDatabaseClass(lua_State* state) {
    luabind::module(state)[luabind::class_<Database>("Database")
                               .def("GetInt", &LuaDatabaseGetInt)
                               .def("GetFloat", &LuaDatabaseGetFloat)
                               .def("GetString", &LuaDatabaseGetString)
                               .def("HasInt", &LuaDatabaseHasInt)
                               .def("HasFloat", &LuaDatabaseHasFloat)
                               .def("HasString", &LuaDatabaseHasString)
                               .def("SetInt", &LuaDatabaseSetInt)
                               .def("SetFloat", &LuaDatabaseSetFloat)
                               .def("SetString", &LuaDatabaseSetString)];
}

LuaEntityObject* GetLuaEntityObjectValue(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TUSERDATA)
        return nullptr;
    luabind::detail::object_rep* instance = luabind::detail::get_instance(state, index);
    if (!instance)
        return nullptr;
    return static_cast<LuaEntityObject*>(
        instance->get_instance(luabind::detail::registered_class<LuaEntityObject>::id).first);
}

UniquePtr<LuaEntityObject> AdoptLuaEntityObject(const LuaObject& instance) {
    lua_State* state = instance.GetState();
    if (!state)
        return UniquePtr<LuaEntityObject>(nullptr, UniquePtrDeleter<LuaEntityObject>(&g_luaBindingHeap));
    instance.Push();
    // Only an instance the binding made for a script class, and only once: anything else stays whose it is.
    LuaNativeOwnership* wrapper = dynamic_cast<LuaNativeOwnership*>(GetLuaEntityObjectValue(state, -1));
    LuaEntityObject* adopted = nullptr;
    if (wrapper && !wrapper->IsOwnedByNative()) {
        luabind::object value(luabind::from_stack(state, -1));
        try {
            adopted = luabind::object_cast<LuaEntityObject*>(value, luabind::adopt(luabind::result));
        } catch (const std::exception& error) {
            Log(error.what(), kLuaEntityObjectLocation);
            adopted = nullptr;
        }
        if (adopted) {
            wrapper->SetOwnedByNative();
            // The instance itself, whatever the script handed its constructor.
            adopted->m_context = instance;
        }
    }
    lua_pop(state, 1);
    return UniquePtr<LuaEntityObject>(adopted, UniquePtrDeleter<LuaEntityObject>(&g_luaBindingHeap));
}

void SetLuaObjectMember(const LuaObject& instance, const char* name, Database* database) {
    lua_State* state = instance.GetState();
    if (!state)
        return;
    const int top = lua_gettop(state);
    instance.Push();
    if (database)
        luabind::object(state, database).push(state);
    else
        lua_pushnil(state);
    lua_setfield(state, -2, name);
    lua_settop(state, top);
}

void LuaEntityObject::BindInstance(World* world, Entity entity, StringHash scriptName) {
    m_world = world;
    // The binding's own link names the instance for certain, whatever the script gave its constructor.
    if (luabind::wrap_base* wrapper = dynamic_cast<luabind::wrap_base*>(this)) {
        const luabind::wrapped_self_t& self = luabind::detail::wrap_access::ref(*wrapper);
        if (lua_State* state = self.state()) {
            self.get(state);
            if (!lua_isnil(state, -1))
                m_context = LuaObject::FromTop(state, IdString(scriptName.GetHash()));
            else
                lua_pop(state, 1);
        }
    }
    m_context.SetScriptName(IdString(scriptName.GetHash()));
    lua_State* state = m_context.GetState();
    if (!state)
        return;
    const int top = lua_gettop(state);
    m_context.Push();
    if (lua_getmetatable(state, -1)) {
        const int metatable = lua_gettop(state);
        InstallPropertyLookup(state, metatable, "__index", &LuaEntityObjectIndex);
        InstallPropertyLookup(state, metatable, "__newindex", &LuaEntityObjectNewIndex);
    }
    lua_settop(state, top);
    m_context.Push();
    lua_pushnumber(state, static_cast<lua_Number>(entity.GetHandle()));
    lua_setfield(state, -2, "entity");
    lua_settop(state, top);
}

void LuaEntityObject::CallScriptMethod(const char* name) {
    lua_State* state = m_context.GetState();
    if (!state)
        return;
    const int top = lua_gettop(state);
    m_context.Push();
    lua_getfield(state, -1, name);
    if (lua_isnil(state, -1)) {
        lua_settop(state, top);
        return;
    }
    LuaCallScope scope(StringHash(m_context.GetScriptName().GetHash()));
    lua_pushvalue(state, -2);
    if (luabind::detail::pcall(state, 1, 0) != 0)
        OnLuaError(state);
    lua_settop(state, top);
}

void LuaEntityObject::Init(World* world, Entity entity, StringHash scriptName,
                           LuaEntityEventHandlerStorage* handlerStorage) {
    BindInstance(world, entity, scriptName);
    m_eventHandlers.Bind(m_context, handlerStorage);
    CallScriptMethod("init");
}

void LuaEntityObject::Load(World* world, Entity entity, const LuaEntityPackedObject& snapshot, StringHash scriptName,
                           LuaEntityEventHandlerStorage* handlerStorage) {
    BindInstance(world, entity, scriptName);
    Restore(snapshot);
    // The snapshot's "entity" is the old entity's.
    if (lua_State* state = m_context.GetState()) {
        const int top = lua_gettop(state);
        m_context.Push();
        lua_pushnumber(state, static_cast<lua_Number>(entity.GetHandle()));
        lua_setfield(state, -2, "entity");
        lua_settop(state, top);
    }
    m_eventHandlers.Bind(m_context, handlerStorage);
    CallScriptMethod("OnLoad");
}

void LuaEntityObject::Release() { CallScriptMethod("OnRelease"); }

VANT_QUEUE_LUA_REGISTRATION(LuaEntityObject, &BindLuaEntityObjectClass, &ConvertLuaEntityObject);
VANT_QUEUE_LUA_REGISTRATION(Database, &BindLuaDatabaseClass, &ConvertDatabase);
VANT_QUEUE_LUA_REGISTRATION(EntityEventBase, &BindNothing, &ConvertEntityEventBase);
// Objects of these classes are script instances as well: each converts to its own instance.
VANT_QUEUE_LUA_REGISTRATION(LuaGraphNode, &BindLuaGraphNodeClass, &ConvertLuaEntityObject);
VANT_QUEUE_LUA_REGISTRATION(LuaGraphNodeSelector, &BindLuaGraphNodeSelectorClass, &ConvertLuaEntityObject);
VANT_QUEUE_LUA_REGISTRATION(LuaObjectiveScript, &BindLuaObjectiveScriptClass, &ConvertLuaEntityObject);

namespace {

luabind::object LuaTypeInstanceNil(lua_State* state) { return LuaEntityNil(state); }

std::string LuaTypeInstanceToString(const TypeInstance& instance) {
    char text[64];
    std::snprintf(text, sizeof text, "class Vant::TypeInstance:%p", static_cast<const void*>(&instance));
    return text;
}

luabind::object LuaTypeInstanceGetValue(const TypeInstance& instance, lua_State* state) {
    UtfString text;
    if (!TypeInstanceToText(instance, text))
        return LuaTypeInstanceNil(state);
    return luabind::object(state, std::string(text.data(), text.size()));
}

bool LuaTypeInstanceSetValue(const TypeInstance& instance, const std::string& text) {
    return TypeInstanceFromText(instance, UtfStringView(text.data(), text.size()));
}

luabind::object LuaTypeInstanceGetField(const TypeInstance& instance, const char* name, lua_State* state) {
    TypeInstance field = instance.GetField(name);
    if (field.IsNull())
        return LuaTypeInstanceNil(state);
    return luabind::object(state, field);
}

luabind::object ConvertTypeInstance(lua_State* state, const void* value) {
    if (!value)
        return LuaTypeInstanceNil(state);
    return luabind::object(state, *static_cast<const TypeInstance*>(value));
}

} // namespace

void BindLuaTypeInstanceClass(lua_State* state) {
    luabind::module(state)[luabind::class_<TypeInstance>("TypeInstance")
                               .def("__tostring", &LuaTypeInstanceToString)
                               .def("GetValue", &LuaTypeInstanceGetValue)
                               .def("SetValue", &LuaTypeInstanceSetValue)
                               .def("GetField", &LuaTypeInstanceGetField)];
}

namespace {

const StaticLuaRegistration g_luaTypeInstanceQueued(TypeHashOf<TypeInstance>(), &BindLuaTypeInstanceClass, nullptr,
                                                    &ConvertTypeInstance);

} // namespace

} // namespace Vant
