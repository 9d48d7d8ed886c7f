#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include <lua.hpp>
#include <luabind/object.hpp>

#include "engine/vant/debug/tests/RecordingDebugScreenGui.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/lua/LuaEntityObject.h"
#include "gameplay/vant/entity/lua/LuaEventHandlerContainer.h"
#include "gameplay/vant/entity/lua/LuaScriptSettings.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/event/EntityEventQueueRegistry.h"
#include "vuz/vant/event/EventTypeDescriptor.h"
#include "vuz/vant/reflection/EntityEventBase.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/script/LuaRegistry.h"
#include "vuz/vant/script/tests/LuaTestSupport.h"

namespace LuaSystemTest {

// An entity event of the tests only, handed to scripts as a table { entity = ..., value = ... }.
struct LuaProbeEvent : Vant::EntityEventBase {
    std::int32_t value = 0;
};
// One whose converter hands Lua a class no state has bound.
struct LuaUnboundEvent : Vant::EntityEventBase {};
struct LuaUnboundRecord {};

} // namespace LuaSystemTest

VANT_EVENT_TYPE_HASH(LuaSystemTest::LuaProbeEvent);
VANT_EVENT_TYPE_HASH(LuaSystemTest::LuaUnboundEvent);

namespace LuaSystemTest {

using LuaSystemTestSupport::LuaWorld;

luabind::object ConvertProbeEvent(lua_State* state, Vant::SelfAwareType* object) {
    if (!object)
        lua_pushnil(state);
    else {
        const auto& event = *reinterpret_cast<const LuaProbeEvent*>(object);
        lua_createtable(state, 0, 2);
        lua_pushnumber(state, event.GetEntity().GetHandle());
        lua_setfield(state, -2, "entity");
        lua_pushnumber(state, event.value);
        lua_setfield(state, -2, "value");
    }
    luabind::object value(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return value;
}

luabind::object ConvertUnbound(lua_State* state, Vant::SelfAwareType* object) {
    return luabind::object(state, reinterpret_cast<LuaUnboundRecord*>(object));
}

template <class E> void FileEntityEvent(Vant::World& world, Vant::LuaConverterFn converter) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    registry.GetType<Vant::EntityEventBase>();
    Vant::Type* type = registry.GetType<E>();
    if (!type->GetBase())
        type->AddBase<Vant::EntityEventBase>();
    Vant::LuaRegistry::GetInstance().SetConverter(Vant::TypeHashOf<E>(), converter);
    Vant::CreateEntityEventQueues<E>(world.GetEntityEventBus());
}

// A world whose entity bus carries the probe event to scripts.
class EventWorld : public LuaWorld {
public:
    explicit EventWorld(std::uint64_t seed = 7) : LuaWorld(seed) {
        FileEntityEvent<LuaProbeEvent>(world, &ConvertProbeEvent);
        FileEntityEvent<LuaUnboundEvent>(world, &ConvertUnbound);
    }
    void Post(Vant::Entity target, std::int32_t value) {
        LuaProbeEvent event;
        event.m_entity = target;
        event.value = value;
        world.GetEntityEventBus().GetSystemBus().Post<LuaProbeEvent>(Vant::NullBusAddress{}, &event, 1);
        world.GetEntityEventBus().Update(0.0f);
    }
};

// Registrations that record the order they ran in.
std::vector<std::string> g_luaOrderRuns;
struct LuaOrderBase {};
struct LuaOrderMiddle : LuaOrderBase {};
struct LuaOrderLeaf : LuaOrderMiddle {};
void RunBase(lua_State*) { g_luaOrderRuns.push_back("base"); }
void RunMiddle(lua_State*) { g_luaOrderRuns.push_back("middle"); }
void RunLeaf(lua_State*) { g_luaOrderRuns.push_back("leaf"); }
void RunUnknown(lua_State*) { g_luaOrderRuns.push_back("unknown"); }

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

} // namespace LuaSystemTest

// Classes come before the classes derived from them whatever order they were registered in; a hash the
// type registry does not know keeps its place among the appended ones; a class registered twice binds
// twice.
TEST(LuaRegistry, RegisterAllBindsBasesFirst) {
    using namespace LuaSystemTest;
    Vant::TypeRegistry& types = *Vant::TypeRegistry::GetInstance();
    types.GetType<LuaOrderBase>();
    if (!types.GetType<LuaOrderMiddle>()->GetBase())
        types.GetType<LuaOrderMiddle>()->AddBase<LuaOrderBase>();
    if (!types.GetType<LuaOrderLeaf>()->GetBase())
        types.GetType<LuaOrderLeaf>()->AddBase<LuaOrderMiddle>();
    const Vant::TypeHash unknown = Vant::MakeTypeHash("LuaOrderNeverFiled");
    struct Case {
        const char* name;
        std::vector<std::pair<Vant::TypeHash, Vant::LuaClassRegistrationFn>> registrations;
        const char* order;
    };
    const Vant::TypeHash base = Vant::TypeHashOf<LuaOrderBase>();
    const Vant::TypeHash middle = Vant::TypeHashOf<LuaOrderMiddle>();
    const Vant::TypeHash leaf = Vant::TypeHashOf<LuaOrderLeaf>();
    const Case cases[] = {
        {"derived first", {{leaf, &RunLeaf}, {middle, &RunMiddle}, {base, &RunBase}}, "base middle leaf"},
        {"mixed", {{middle, &RunMiddle}, {leaf, &RunLeaf}, {base, &RunBase}}, "base middle leaf"},
        {"unknown last", {{leaf, &RunLeaf}, {unknown, &RunUnknown}, {base, &RunBase}}, "base leaf unknown"},
        {"unknown first keeps its place",
         {{unknown, &RunUnknown}, {leaf, &RunLeaf}, {base, &RunBase}},
         "unknown base leaf"},
        {"twice", {{base, &RunBase}, {leaf, &RunLeaf}, {base, &RunBase}}, "base base leaf"},
    };
    Vant::LuaStateHolder state = Vant::CreateLuaState();
    for (const Case& test : cases) {
        Vant::LuaRegistry registry;
        for (const auto& registration : test.registrations)
            registry.AddClassRegistration(registration.first, registration.second);
        g_luaOrderRuns.clear();
        registry.RegisterAll(state.get(), types);
        EXPECT_EQ(Joined(g_luaOrderRuns), test.order) << test.name;
        // Every new state gets the same order again.
        g_luaOrderRuns.clear();
        registry.RegisterAll(state.get(), types);
        EXPECT_EQ(Joined(g_luaOrderRuns), test.order) << test.name;
    }
}

// A later converter of a hash replaces the earlier one; null objects become nil; a class never bound into
// the state cannot be converted.
TEST(LuaRegistry, ConvertersOfScriptObjectsAndDatabases) {
    Vant::LuaRegistry registry;
    registry.SetConverter(Vant::TypeHashOf<Vant::Database>(), &LuaSystemTest::ConvertProbeEvent);
    Vant::LuaConverterFn database = Vant::LuaRegistry::GetInstance().GetConverter(Vant::TypeHashOf<Vant::Database>());
    registry.SetConverter(Vant::TypeHashOf<Vant::Database>(), database);
    EXPECT_EQ(registry.GetConverter(Vant::TypeHashOf<Vant::Database>()), database);
    EXPECT_EQ(registry.GetConverter(Vant::MakeTypeHash("LuaOrderNeverFiled")), nullptr);

    Vant::LuaStateHolder bare = Vant::CreateLuaState();
    const Vant::TypeHash hashes[] = {Vant::TypeHashOf<Vant::Database>(), Vant::TypeHashOf<Vant::LuaEntityObject>(),
                                     Vant::TypeHashOf<Vant::LuaStateMachine>(),
                                     Vant::TypeHashOf<Vant::EntityEventBase>()};
    for (Vant::TypeHash hash : hashes) {
        Vant::LuaConverterFn convert = Vant::LuaRegistry::GetInstance().GetConverter(hash);
        ASSERT_NE(convert, nullptr);
        EXPECT_EQ(luabind::type(convert(bare.get(), nullptr)), LUA_TNIL);
    }
    // The base of entity events is never bound: its converter fails in every state.
    Vant::EntityEventBase base;
    EXPECT_THROW(Vant::LuaRegistry::GetInstance().GetConverter(Vant::TypeHashOf<Vant::EntityEventBase>())(
                     bare.get(), reinterpret_cast<Vant::SelfAwareType*>(&base)),
                 std::runtime_error);
    Vant::Database data;
    try {
        database(bare.get(), reinterpret_cast<Vant::SelfAwareType*>(&data));
        ADD_FAILURE() << "an unbound class converted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Trying to use unregistered class"), std::string::npos);
    }
}

// pending -> init -> state machines every update -> release; the object goes in the update after its
// component did.
TEST(LuaSystem, ObjectLifecycle) {
    LuaSystemTest::EventWorld lua;
    Vant::SharedPtr<Vant::LuaScript> script = lua.AddScript("scripts/probe.lua", LuaSystemTestSupport::ProbeScript());
    ASSERT_TRUE(script);
    const Vant::Entity entity = lua.Spawn(script);
    const std::string id = std::to_string(entity.GetHandle());
    EXPECT_EQ(lua.system->GetPendingEntityCount(), 1u);
    EXPECT_FALSE(lua.Component(entity)->is_initialized);

    lua.system->Update(0.1f);
    // The machine enters its state in this update and executes from the next one on.
    EXPECT_EQ(lua.Trace(), "init " + id);
    EXPECT_TRUE(lua.Component(entity)->is_initialized);
    EXPECT_EQ(lua.system->GetPrototypeCount(), 1u);
    lua.system->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "run " + id);

    ASSERT_TRUE(lua.world.GetEcs().RemoveComponent(entity, lua.luaComponentId));
    EXPECT_EQ(lua.system->GetReleasedObjectCount(), 1u);
    lua.system->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "release " + id);
    EXPECT_EQ(lua.system->GetReleasedObjectCount(), 0u);

    // A component that goes before its object was made releases nothing; a requested instance comes with
    // the next update.
    const Vant::Entity early = lua.Spawn(script);
    ASSERT_TRUE(lua.world.GetEcs().RemoveComponent(early, lua.luaComponentId));
    EXPECT_EQ(lua.system->GetReleasedObjectCount(), 0u);
    std::future<Vant::LuaObject> requested = lua.system->RequestInstance(script);
    EXPECT_EQ(requested.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    lua.system->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "");
    ASSERT_EQ(requested.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    Vant::LuaObject instance = requested.get();
    instance.Push();
    EXPECT_NE(Vant::GetLuaEntityObjectValue(lua.state(), -1), nullptr);
    lua_pop(lua.state(), 1);

    // A second entity of the script reuses the prototype; destroying it releases it too.
    const Vant::Entity other = lua.Spawn(script);
    const std::string otherId = std::to_string(other.GetHandle());
    lua.system->Update(0.1f);
    EXPECT_EQ(lua.system->GetPrototypeCount(), 1u);
    lua.world.DestroyEntity(other);
    lua.system->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "init " + otherId + ", release " + otherId);
}

// An executor that schedules the sub-systems as tasks gets the same two steps from "initialize" and
// "update" as the system's own Update gives.
TEST(LuaSystem, StepsThroughTheSubSystems) {
    LuaSystemTest::EventWorld lua;
    Vant::SharedPtr<Vant::LuaScript> script = lua.AddScript("scripts/probe.lua", LuaSystemTestSupport::ProbeScript());
    ASSERT_TRUE(script);
    Vant::System* initialize = lua.system->FindSubSystem("initialize", false);
    Vant::System* update = lua.system->FindSubSystem("update", false);
    ASSERT_NE(initialize, nullptr);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(lua.system->GetSubSystems().size(), 2u);
    EXPECT_EQ(update->GetWorld(), &lua.world);

    const Vant::Entity entity = lua.Spawn(script);
    const std::string id = std::to_string(entity.GetHandle());
    update->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "");
    initialize->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "init " + id);
    EXPECT_TRUE(lua.Component(entity)->is_initialized);
    // The machine enters its state in the first update and executes from the next one on.
    update->Update(0.1f);
    update->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "run " + id);
    ASSERT_TRUE(lua.world.GetEcs().RemoveComponent(entity, lua.luaComponentId));
    update->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "release " + id);
}

// Script fields live in the object's member map: nil removes them, names with two leading underscores
// stay with the binding, and the object reaches Lua as the script's own instance.
TEST(LuaSystem, FieldsAndTheInstanceScriptsSee) {
    LuaSystemTest::EventWorld lua;
    const Vant::Entity entity = lua.Spawn(lua.AddScript("scripts/fields.lua", LuaSystemTestSupport::ProbeScript(R"(
Probe.kind = 'class value'
function Probe:init()
  self.hp = 40
  self.kind = 'own value'
  self.__hidden = 1
end
)")));
    lua.system->Update(0.1f);
    Vant::LuaEntityObject* object = lua.Component(entity)->object.get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetStoredMembers().count(Vant::StringHash("hp")), 1u);
    EXPECT_EQ(object->GetStoredMembers().count(Vant::StringHash("kind")), 1u);
    EXPECT_EQ(object->GetStoredMembers().count(Vant::StringHash("__hidden")), 0u);
    EXPECT_EQ(object->GetStoredMembers().count(Vant::StringHash("entity")), 1u);

    Vant::LuaConverterFn convert =
        Vant::LuaRegistry::GetInstance().GetConverter(Vant::TypeHashOf<Vant::LuaEntityObject>());
    convert(lua.state(), object).push(lua.state());
    lua_setglobal(lua.state(), "seen");
    object->GetContext().Push();
    lua_setglobal(lua.state(), "instance");
    ASSERT_TRUE(lua.Run(R"(
same = rawequal(seen, instance)
hp, hidden = seen.hp, seen.__hidden
seen.kind = nil
kind = seen.kind
text = tostring(seen)
)"));
    EXPECT_EQ(LuaTestSupport::GlobalString(lua.state(), "same"), "true");
    EXPECT_EQ(LuaTestSupport::GlobalString(lua.state(), "hp"), "40");
    EXPECT_EQ(LuaTestSupport::GlobalString(lua.state(), "hidden"), "1");
    EXPECT_EQ(LuaTestSupport::GlobalString(lua.state(), "kind"), "class value");
    EXPECT_EQ(object->GetStoredMembers().count(Vant::StringHash("kind")), 0u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Vant::LuaEntityObject:%p", static_cast<const void*>(object));
    EXPECT_EQ(LuaTestSupport::GlobalString(lua.state(), "text"), expected);
}

// A script that kept the instance of an object that has gone reads nil from it and writes nowhere; the
// binding no longer takes it for a script object.
TEST(LuaSystem, InstanceOfAGoneObject) {
    LuaSystemTest::EventWorld lua;
    Vant::SharedPtr<Vant::LuaScript> script = lua.AddScript("scripts/gone.lua", LuaSystemTestSupport::ProbeScript(R"(
function Probe:init() self.hp = 7 kept = self end
)"));
    const Vant::Entity entity = lua.Spawn(script);
    lua.system->Update(0.1f);
    ASSERT_TRUE(lua.Run("before = kept.hp"));
    EXPECT_EQ(LuaTestSupport::GlobalString(lua.state(), "before"), "7");
    lua.world.DestroyEntity(entity);
    lua.system->Update(0.1f);
    ASSERT_TRUE(lua.Run("after = tostring(kept.hp) kept.hp = 3 again = tostring(kept.hp)"));
    EXPECT_EQ(LuaTestSupport::GlobalString(lua.state(), "after"), "nil");
    EXPECT_EQ(LuaTestSupport::GlobalString(lua.state(), "again"), "nil");
    lua_getglobal(lua.state(), "kept");
    EXPECT_EQ(Vant::GetLuaEntityObjectValue(lua.state(), -1), nullptr);
    lua_pop(lua.state(), 1);
    EXPECT_FALSE(lua.Run("kept:RegisterHandler(INVALID_ID, 'LuaProbeEvent', 'init')"));
    ASSERT_TRUE(lua.Run("kept = nil collectgarbage()"));
}

// The entity's own values win over the script's defaults; an entity without a database gets one; the
// script's `data` follows the entity's DatabaseComponent and falls back to the component's own database.
TEST(LuaSystem, DatabaseOfTheScript) {
    LuaSystemTest::EventWorld lua;
    Vant::SharedPtr<Vant::LuaScript> script = lua.AddScript("scripts/data.lua", LuaSystemTestSupport::ProbeScript(R"(
function Probe:init() Probe.Note('hp ' .. self.data:GetInt('hp') .. ' speed ' .. self.data:GetInt('speed')) end
function Probe:Read() Probe.Note('speed ' .. self.data:GetInt('speed')) end
)"));
    Vant::Database defaults;
    defaults.SetInt("hp", 10);
    defaults.SetInt("speed", 3);

    const Vant::Entity bare = lua.Spawn(script, &defaults);
    const Vant::Entity owned = lua.world.CreateEntity();
    {
        Vant::DatabaseComponent values;
        values.CreateDatabase();
        values.database->SetInt("hp", 5);
        lua.world.AddComponent(owned, lua.databaseComponentId, &values, true);
        Vant::LuaComponent component(script);
        *component.database = defaults;
        lua.world.AddComponent(owned, lua.luaComponentId, &component, true);
    }
    lua.system->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "hp 10 speed 3, hp 5 speed 3");
    ASSERT_NE(lua.Databases(bare), nullptr);
    EXPECT_EQ(lua.Databases(bare)->database->GetInt("hp"), 10);
    EXPECT_EQ(lua.Databases(owned)->database->GetInt("hp"), 5);

    // Without the entity's database the script reads the component's own; a new one takes its place.
    lua.Databases(owned)->database->SetInt("speed", 9);
    auto read = [&] {
        lua.Component(owned)->object->GetContext().Push();
        lua_getfield(lua.state(), -1, "Read");
        lua_insert(lua.state(), -2);
        lua_call(lua.state(), 1, 0);
        return lua.Trace();
    };
    EXPECT_EQ(read(), "speed 9");
    ASSERT_TRUE(lua.world.GetEcs().RemoveComponent(owned, lua.databaseComponentId));
    EXPECT_EQ(read(), "speed 3");
    Vant::DatabaseComponent replacement;
    replacement.CreateDatabase();
    replacement.database->SetInt("speed", 12);
    lua.world.AddComponent(owned, lua.databaseComponentId, &replacement, true);
    EXPECT_EQ(read(), "speed 12");
}

// Objects without machines are not listed; a released object is listed but its machines stand still.
TEST(LuaSystem, CollectAndUpdateRules) {
    LuaSystemTest::EventWorld lua;
    Vant::SharedPtr<Vant::LuaScript> still =
        lua.AddScript("scripts/still.lua", LuaSystemTestSupport::ProbeScript("function Probe:init() end"));
    Vant::SharedPtr<Vant::LuaScript> moving = lua.AddScript("scripts/moving.lua", LuaSystemTestSupport::ProbeScript());
    const Vant::Entity a = lua.Spawn(still);
    const Vant::Entity b = lua.Spawn(moving);
    lua.system->Update(0.1f);
    lua.Trace();

    Vant::Vector<Vant::LuaEntityObject*> listed;
    Vant::LuaSystem::CollectUpdatableObject(listed, *lua.Component(a));
    EXPECT_TRUE(listed.empty());
    Vant::LuaSystem::CollectUpdatableObject(listed, *lua.Component(b));
    ASSERT_EQ(listed.size(), 1u);
    Vant::LuaComponent uninitialized;
    Vant::LuaSystem::CollectUpdatableObject(listed, uninitialized);
    EXPECT_EQ(listed.size(), 1u);

    lua.Component(b)->object->SetReleased(true);
    lua.system->UpdateObjects(0.1f);
    EXPECT_EQ(lua.Trace(), "");
    lua.Component(b)->object->SetReleased(false);
    lua.system->UpdateObjects(0.1f);
    EXPECT_EQ(lua.Trace(), "run " + std::to_string(b.GetHandle()));

    // A machine that destroys itself from its own state, and one made meanwhile, run safely.
    const Vant::Entity c = lua.Spawn(lua.AddScript("scripts/self_destroying.lua", LuaSystemTestSupport::ProbeScript(R"(
function Probe:Run(state, dt)
  Probe.Note('last run')
  self:DestroyStateMachine(self.machine)
  self.machine = self:CreateStateMachine()
end
)")));
    lua.system->Update(0.1f);
    lua.system->UpdateObjects(0.1f);
    lua.system->UpdateObjects(0.1f);
    EXPECT_EQ(LuaTestSupport::CountOf(lua.Trace(), "last run"), 1u);
    EXPECT_EQ(lua.Component(c)->object->GetStateMachines().size(), 1u);
}

// A changed script drops its prototype when the new one runs: entities made afterwards get the new class,
// live objects keep theirs. Two changes before an update are both taken; a script nobody uses changes
// nothing.
TEST(LuaSystem, ReloadOfAPrototype) {
    LuaSystemTest::EventWorld lua;
    auto version = [](const char* tag) {
        return LuaSystemTestSupport::ProbeScript(std::string("function Probe:init() Probe.Note('") + tag +
                                                 " ' .. self.entity) end");
    };
    Vant::SharedPtr<Vant::LuaScript> first = lua.AddScript("scripts/reload.lua", version("v1"));
    Vant::SharedPtr<Vant::LuaScript> unused = lua.AddScript("scripts/unused.lua", version("u1"));
    const Vant::Entity old = lua.Spawn(first);
    lua.system->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "v1 " + std::to_string(old.GetHandle()));

    auto replacement = [&](const Vant::SharedPtr<Vant::LuaScript>& previous, const char* tag) {
        Vant::SharedPtr<Vant::LuaScript> next =
            Vant::MakeShared<Vant::LuaScript>(Vant::GetAllocatorCore(), Vant::UtfStringView(previous->GetName()));
        Vant::SharedPtr<Vant::MemoryStream> bytecode = Vant::MakeShared<Vant::MemoryStream>(Vant::GetAllocatorCore());
        Vant::LuaStateHolder compiler = Vant::CreateLuaState();
        Vant::MemoryStream source = LuaTestSupport::StreamOfText(version(tag));
        EXPECT_EQ(Vant::CompileLuaScript(compiler.get(), source, *bytecode, previous->GetNameHash()), 0);
        next->SetChunk(bytecode);
        next->ExchangeState(Vant::Resource::kStateLoaded);
        lua.plugin->ReplaceResource(previous, next);
        return next;
    };
    Vant::SharedPtr<Vant::LuaScript> second = replacement(first, "v2");
    replacement(second, "v3");
    replacement(unused, "u2");
    const Vant::Entity fresh = lua.Spawn(first);
    lua.system->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "v3 " + std::to_string(fresh.GetHandle()));
    EXPECT_EQ(lua.system->GetPrototypeCount(), 1u);

    lua.Component(old)->object->GetContext().Push();
    lua_getfield(lua.state(), -1, "init");
    lua_insert(lua.state(), -2);
    lua_call(lua.state(), 1, 0);
    EXPECT_EQ(lua.Trace(), "v1 " + std::to_string(old.GetHandle()));
}

// Handlers of the entity run before those of every entity; an event to no entity reaches the latter once;
// one registered inside a handler hears the next event only; twice the same is once; a released object
// registers nothing; a copied object subscribes again.
TEST(LuaSystem, HandlerDispatchOrderAndDeferral) {
    LuaSystemTest::EventWorld lua;
    Vant::SharedPtr<Vant::LuaScript> script =
        lua.AddScript("scripts/handlers.lua", LuaSystemTestSupport::ProbeScript(R"(
function Probe:init()
  self:RegisterHandler(INVALID_ID, 'LuaProbeEvent', 'OnAny')
  self:RegisterHandler(self.entity, 'LuaProbeEvent', 'OnOwn')
  self:RegisterHandler(self.entity, 'LuaProbeEvent', 'OnOwn')
end
function Probe:OnOwn(event)
  Probe.Note('own ' .. self.entity .. ' ' .. event.value)
  if event.value == 1 then self:RegisterHandler(self.entity, 'LuaProbeEvent', 'OnLate') end
end
function Probe:OnAny(event) Probe.Note('any ' .. self.entity .. ' ' .. event.value) end
function Probe:OnLate(event) Probe.Note('late ' .. self.entity .. ' ' .. event.value) end
)"));
    const Vant::Entity a = lua.Spawn(script);
    const Vant::Entity b = lua.Spawn(script);
    lua.system->Update(0.1f);
    lua.Trace();
    const std::string ia = std::to_string(a.GetHandle());
    const std::string ib = std::to_string(b.GetHandle());
    ASSERT_EQ(lua.system->FindLuaContainer(Vant::ToUint(Vant::TypeHashOf<LuaSystemTest::LuaProbeEvent>()))
                  ->GetHandlerCount(a),
              1u);

    lua.Post(a, 1);
    const std::string anyOrder = lua.Trace();
    EXPECT_TRUE(anyOrder == "own " + ia + " 1, any " + ia + " 1, any " + ib + " 1" ||
                anyOrder == "own " + ia + " 1, any " + ib + " 1, any " + ia + " 1")
        << anyOrder;
    lua.Post(a, 2);
    EXPECT_EQ(lua.Trace().substr(0, ("own " + ia + " 2, late " + ia + " 2").size()),
              "own " + ia + " 2, late " + ia + " 2");
    lua.Post(Vant::Entity(), 3);
    const std::string none = lua.Trace();
    EXPECT_EQ(LuaTestSupport::CountOf(none, "any "), 2u) << none;
    EXPECT_EQ(LuaTestSupport::CountOf(none, "own "), 0u) << none;

    // A copy of the initialised component carries the subscriptions, which the loaded object makes anew.
    const Vant::Entity copy = lua.world.CreateEntity();
    lua.world.AddComponent(copy, lua.luaComponentId, lua.Component(b), false);
    lua.system->Update(0.1f);
    EXPECT_EQ(lua.Trace(), "load " + std::to_string(copy.GetHandle()));
    lua.Post(Vant::Entity(), 4);
    EXPECT_EQ(LuaTestSupport::CountOf(lua.Trace(), "any "), 3u);

    // Gone objects hear nothing, and a released one registers nothing.
    Vant::UniquePtr<Vant::LuaEntityObject>& held = lua.Component(a)->object;
    Vant::LuaEntityObject* released = held.get();
    ASSERT_TRUE(lua.world.GetEcs().RemoveComponent(a, lua.luaComponentId));
    released->GetContext().Push();
    lua_setglobal(lua.state(), "gone");
    ASSERT_TRUE(lua.Run("gone:RegisterHandler(INVALID_ID, 'LuaProbeEvent', 'OnAny')"));
    lua.Post(Vant::Entity(), 5);
    const std::string after = lua.Trace();
    EXPECT_EQ(after.find("any " + ia), std::string::npos) << after;
    EXPECT_EQ(LuaTestSupport::CountOf(after, "any "), 2u) << after;
    lua.system->Update(0.1f);
}

// A handler that drops a subscription of the same event while it is delivered silences it at once.
TEST(LuaSystem, HandlerDroppedDuringDelivery) {
    LuaSystemTest::EventWorld lua;
    const Vant::Entity a = lua.Spawn(lua.AddScript("scripts/drop.lua", LuaSystemTestSupport::ProbeScript(R"(
function Probe:init()
  self:RegisterHandler(self.entity, 'LuaProbeEvent', 'First')
  self:RegisterHandler(self.entity, 'LuaProbeEvent', 'Second')
end
function Probe:First(event)
  Probe.Note('first')
  self:UnregisterHandler(self.entity, 'LuaProbeEvent', 'Second')
end
function Probe:Second(event) Probe.Note('second') end
)")));
    lua.system->Update(0.1f);
    lua.Trace();
    lua.Post(a, 1);
    EXPECT_EQ(lua.Trace(), "first");
    lua.Post(a, 2);
    EXPECT_EQ(lua.Trace(), "first");
}

// An event whose Lua class was never bound reaches no handler and says why; later events go on.
TEST(LuaSystem, EventOfAnUnboundClass) {
    LuaSystemTest::EventWorld lua;
    const Vant::Entity a = lua.Spawn(lua.AddScript("scripts/unbound.lua", LuaSystemTestSupport::ProbeScript(R"(
function Probe:init()
  self:RegisterHandler(INVALID_ID, 'LuaUnboundEvent', 'Heard')
  self:RegisterHandler(INVALID_ID, 'LuaProbeEvent', 'Heard')
end
function Probe:Heard(event) Probe.Note('heard') end
)")));
    lua.system->Update(0.1f);
    const std::string log = LuaTestSupport::CaptureLog([&] {
        LuaSystemTest::LuaUnboundEvent event;
        event.m_entity = a;
        lua.world.GetEntityEventBus().GetSystemBus().Post<LuaSystemTest::LuaUnboundEvent>(Vant::NullBusAddress{},
                                                                                          &event, 1);
        lua.world.GetEntityEventBus().Update(0.0f);
    });
    EXPECT_NE(log.find("Trying to use unregistered class"), std::string::npos) << log;
    EXPECT_NE(log.find("LuaUnboundEvent"), std::string::npos) << log;
    EXPECT_EQ(lua.Trace(), "");
    lua.Post(a, 1);
    EXPECT_EQ(lua.Trace(), "heard");
}

// The globals of the state: random numbers from the system's own generator, the entity event test.
TEST(LuaSystem, Globals) {
    LuaSystemTest::EventWorld one(11);
    LuaSystemTest::EventWorld same(11);
    const char* draw = "draws = {} for i = 1, 8 do draws[i] = RandInt(1, 6) end "
                       "low, high, flag = RandFloat(2, 3), INVALID_ID, RandBool() "
                       "joined = table.concat(draws, ',') "
                       "event = tostring(IsEntityEvent('LuaProbeEvent')) .. tostring(IsEntityEvent('Database'))";
    ASSERT_TRUE(one.Run(draw));
    ASSERT_TRUE(same.Run(draw));
    EXPECT_EQ(LuaTestSupport::GlobalString(one.state(), "joined"),
              LuaTestSupport::GlobalString(same.state(), "joined"));
    EXPECT_EQ(LuaTestSupport::GlobalString(one.state(), "high"), "-1");
    EXPECT_EQ(LuaTestSupport::GlobalString(one.state(), "event"), "truefalse");
    ASSERT_TRUE(one.Run("ok = low >= 2 and low < 3 and type(flag) == 'boolean'"));
    EXPECT_EQ(LuaTestSupport::GlobalString(one.state(), "ok"), "true");
}

// A system never initialised touches nothing when it goes.
TEST(LuaSystem, ScriptNamesOnScreenWhileSwitchedOn) {
    DebugScreenTestSupport::ProcessDebugScreen screen;
    LuaSystemTest::EventWorld lua;
    Vant::SharedPtr<Vant::LuaScript> script = lua.AddScript("scripts/named.lua", LuaSystemTestSupport::ProbeScript());
    ASSERT_TRUE(script);
    lua.world.CreateComponentManager<Vant::TransformComponent>();
    const Vant::Entity placed = lua.Spawn(script);
    Vant::TransformComponent transform;
    transform.world.position = {0.5f, -0.5f, 0.0f};
    lua.world.AddComponent<Vant::TransformComponent>(placed, transform);
    lua.Spawn(script); // no transform: no name
    struct Switch {
        ~Switch() { Vant::GetShowLuaNamesVariable().Set(false); }
    } restore;

    lua.system->Update(0.1f);
    EXPECT_TRUE(screen.Frame().items.empty()) << "switched off";

    Vant::GetShowLuaNamesVariable().Set(true);
    lua.system->Update(0.1f);
    const std::vector<DebugScreenTestSupport::RecordingDebugScreenGui::Item> items = screen.Frame().items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Entity: " + std::to_string(placed.GetHandle()) + "\n Script name: scripts/named.lua");
    EXPECT_EQ(items[0].first, (Vant::Math::Vector2{750.0f, 750.0f}));
    EXPECT_EQ(items[0].colour, (std::array<float, 4>{1.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(items[0].style, "");

    // A component without a script names none; a place off screen shows nothing.
    const Vant::LuaComponent unscripted;
    lua.system->DrawScriptNames(Vant::Entity(4), transform, unscripted);
    transform.world.position = {3.0f, 0.0f, 0.0f};
    lua.system->DrawScriptNames(Vant::Entity(5), transform, unscripted);
    EXPECT_EQ(screen.Frame().Texts(), (std::vector<std::string>{"Entity: 4\n Script name: -"}));
}

TEST(LuaSystem, TeardownOfAnUninitialisedSystem) {
    Vant::ResourceManager resources;
    {
        Vant::LuaSystem system(3, &resources);
        EXPECT_EQ(system.GetLuaState(), nullptr);
        EXPECT_FALSE(system.IsInitialized());
    }
    SUCCEED();
}

TEST(LuaSystemDeathTest, FatalScriptFailures) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LuaSystemTest::EventWorld lua;
            Vant::SharedPtr<Vant::LuaScript> ghost =
                Vant::MakeShared<Vant::LuaScript>(Vant::GetAllocatorCore(), Vant::UtfStringView("scripts/ghost.lua"));
            lua.Spawn(ghost);
            lua.system->Update(0.1f);
        },
        "ERROR: missing Lua script: `scripts/ghost.lua`");
    EXPECT_DEATH(
        {
            LuaSystemTest::EventWorld lua;
            lua.Spawn(lua.AddScript("scripts/nil.lua", "return nil"));
            lua.system->Update(0.1f);
        },
        "ERROR: invalid lua prototype used: `scripts/nil.lua`");
    EXPECT_DEATH(
        {
            LuaSystemTest::EventWorld lua;
            lua.Spawn(lua.AddScript("scripts/plain.lua", "return function() return {} end"));
            lua.system->Update(0.1f);
        },
        "ERROR: script: `scripts/plain.lua` must derive from: `LuaEntityObject`");
    EXPECT_DEATH(
        {
            Vant::LuaSystem system;
            system.InitializeObjects();
        },
        "ERROR: ComponentCreateObserver was not initialized!");
}
