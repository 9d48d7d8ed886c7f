#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include <lua.hpp>
#include <luabind/object.hpp>

#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/flowgraph/LuaGraphNode.h"
#include "gameplay/vant/entity/lua/LuaEntityObject.h"
#include "gameplay/vant/entity/objective/LuaObjectiveScript.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace LuaScriptClassesTest {

using LuaSystemTestSupport::LuaWorld;

struct LuaViewedBase {
    std::int32_t count = 7;
};
struct LuaViewedValue : LuaViewedBase {
    float ratio = 0.5f;
    double precise = 0.25;
    bool flag = true;
    std::int64_t big = 40;
    LuaViewedBase* link = nullptr;
    LuaViewedBase* none = nullptr;
};

void FileViewedTypes() {
    Vant::TypeRegistry& types = *Vant::TypeRegistry::GetInstance();
    Vant::Type* base = types.GetType<LuaViewedBase>();
    if (!base->FindField("count")) {
        base->AddField<std::int32_t>("count", offsetof(LuaViewedBase, count));
        Vant::TypeRegistry::RefreshTypeFlags(*base);
    }
    Vant::Type* value = types.GetType<LuaViewedValue>();
    // The derived record is not standard-layout (it has a base with members); its field offsets are
    // what the compiler gives, as for every reflected record.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    if (!value->FindField("ratio")) {
        value->AddBase<LuaViewedBase>();
        value->AddField<float>("ratio", offsetof(LuaViewedValue, ratio));
        value->AddField<double>("precise", offsetof(LuaViewedValue, precise));
        value->AddField<bool>("flag", offsetof(LuaViewedValue, flag));
        value->AddField<std::int64_t>("big", offsetof(LuaViewedValue, big));
        value->AddField<LuaViewedBase*>("link", offsetof(LuaViewedValue, link));
        value->AddField<LuaViewedBase*>("none", offsetof(LuaViewedValue, none));
        Vant::TypeRegistry::RefreshTypeFlags(*value);
    }
#pragma GCC diagnostic pop
}

// Evaluates the expression in the state: its value as text ("nil" for nil, "true"/"false" for booleans).
std::string Evaluate(LuaWorld& lua, const std::string& expression) {
    if (!lua.Run("result = " + expression)) {
        lua_getglobal(lua.state(), "error");
        std::string error = lua_tostring(lua.state(), -1) ? lua_tostring(lua.state(), -1) : "?";
        lua_pop(lua.state(), 1);
        return "error: " + error;
    }
    lua_getglobal(lua.state(), "result");
    std::string text;
    if (lua_isnil(lua.state(), -1))
        text = "nil";
    else if (lua_isboolean(lua.state(), -1))
        text = lua_toboolean(lua.state(), -1) ? "true" : "false";
    else
        text = lua_tostring(lua.state(), -1) ? lua_tostring(lua.state(), -1) : "?";
    lua_pop(lua.state(), 1);
    return text;
}

void SetGlobal(lua_State* state, const char* name, const luabind::object& value) {
    value.push(state);
    lua_setglobal(state, name);
}

// The native object behind the global of a script class derived from one of the script object classes.
template <class T> T* NativeOf(LuaWorld& lua, const char* global) {
    lua_getglobal(lua.state(), global);
    Vant::LuaEntityObject* object = Vant::GetLuaEntityObjectValue(lua.state(), -1);
    lua_pop(lua.state(), 1);
    return dynamic_cast<T*>(object);
}

// The converter of the class, handed the object, gives the global itself (the same table, its fields too).
bool ConvertsToItsInstance(LuaWorld& lua, Vant::TypeHash hash, Vant::SelfAwareType* object, const char* global) {
    Vant::LuaConverterFn convert = Vant::LuaRegistry::GetInstance().GetConverter(hash);
    if (!convert)
        return false;
    SetGlobal(lua.state(), "converted", convert(lua.state(), object));
    return Evaluate(lua, std::string("rawequal(converted, ") + global + ")") == "true";
}

const char* const kLuaGraphNodeScript = R"(
class 'Step' (LuaGraphNode)
function Step:__init() LuaGraphNode.__init(self, self) self.runs = 0 end
function Step:Run(state, dt) self.runs = self.runs + 1 end
class 'Pick' (LuaGraphNodeSelector)
function Pick:__init() LuaGraphNodeSelector.__init(self, self) end
class 'Goal' (LuaObjectiveScript)
function Goal:__init() LuaObjectiveScript.__init(self, self) end
step = Step()
step.machine = step:CreateStateMachine()
step.machine:AddState('run', { execute = 'Run' })
step.machine:ChangeState('run')
pick = Pick()
goal = Goal()
goal.mark = 'kept'
)";

} // namespace LuaScriptClassesTest

// Scripts read values as text, write them from text and descend by field name, into bases and through
// pointers; a value without text form or without data reads nil and refuses writes.
TEST(LuaTypeInstance, ValuesAsTextAndFields) {
    using namespace LuaScriptClassesTest;
    FileViewedTypes();
    LuaWorld lua;
    LuaViewedBase linked;
    linked.count = 3;
    LuaViewedValue value;
    value.link = &linked;
    const Vant::TypeInstance view(Vant::TypeRegistry::GetInstance()->GetType<LuaViewedValue>(), &value);

    // Handed over as a value, never as a self-aware object.
    const Vant::TypeHash hash = Vant::TypeHashOf<Vant::TypeInstance>();
    EXPECT_EQ(Vant::LuaRegistry::GetInstance().GetConverter(hash), nullptr);
    Vant::LuaValueConverterFn convert = Vant::LuaRegistry::GetInstance().GetValueConverter(hash);
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(luabind::type(convert(lua.state(), nullptr)), LUA_TNIL);
    SetGlobal(lua.state(), "v", convert(lua.state(), &view));

    struct Case {
        const char* expression;
        const char* expected;
    };
    const Case cases[] = {
        {"v:GetField('ratio'):GetValue()", "0.500"},
        {"v:GetField('precise'):GetValue()", "0.250000"},
        {"v:GetField('flag'):GetValue()", "1"},
        {"v:GetField('count'):GetValue()", "7"},
        {"v:GetField('link'):GetField('count'):GetValue()", "3"},
        {"v:GetField('missing')", "nil"},
        {"v:GetValue()", "nil"},
        {"v:SetValue('1')", "false"},
        {"v:GetField('none'):GetValue()", "nil"},
        {"v:GetField('none'):SetValue('1')", "false"},
        {"v:GetField('none'):GetField('count')", "nil"},
        {"v:GetField('big'):SetValue('12abc')", "true"},
        {"v:GetField('big'):SetValue('abc')", "false"},
        {"v:GetField('big'):GetValue()", "12"},
        {"v:GetField('flag'):SetValue('2')", "false"},
        {"v:GetField('link'):GetField('count'):SetValue('-9')", "true"},
        {"string.match(tostring(v), '^class Vant::TypeInstance:') ~= nil", "true"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(lua, c.expression), c.expected) << c.expression;
    EXPECT_EQ(value.big, 12);
    EXPECT_TRUE(value.flag);
    EXPECT_EQ(linked.count, -9);
}

// Scripts derive node classes from "LuaGraphNode" and "LuaGraphNodeSelector" and finish or suspend them; a
// suspended node's machines stand still; the reflected fields are the object's own.
TEST(LuaGraphNode, FinishSuspendAndSelect) {
    using namespace LuaScriptClassesTest;
    Vant::TypeRegistry& types = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterLuaGraphNodeTypes(types);
    LuaWorld lua;
    ASSERT_TRUE(lua.Run(kLuaGraphNodeScript)) << Evaluate(lua, "error");
    Vant::LuaGraphNode* step = NativeOf<Vant::LuaGraphNode>(lua, "step");
    Vant::LuaGraphNodeSelector* pick = NativeOf<Vant::LuaGraphNodeSelector>(lua, "pick");
    ASSERT_NE(step, nullptr);
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(step->IsFinished());
    EXPECT_FALSE(step->IsSuspended());

    // The machine enters its state in the first update and runs from the next on, unless suspended.
    step->Update(0.1f);
    step->Update(0.1f);
    EXPECT_EQ(Evaluate(lua, "step.runs"), "1");
    ASSERT_TRUE(lua.Run("step:SetSuspended(true)"));
    EXPECT_TRUE(step->IsSuspended());
    step->Update(0.1f);
    EXPECT_EQ(Evaluate(lua, "step.runs"), "1");
    ASSERT_TRUE(lua.Run("step:SetSuspended(false) step:SetFinished()"));
    step->Update(0.1f);
    EXPECT_EQ(Evaluate(lua, "step.runs"), "2");
    EXPECT_TRUE(step->IsFinished());

    ASSERT_TRUE(lua.Run("pick:SetFinished('left')"));
    EXPECT_TRUE(pick->IsFinished());
    EXPECT_EQ(std::string(pick->GetSelectedNode().data(), pick->GetSelectedNode().size()), "left");

    const Vant::Type* selectorType = types.FindType(Vant::TypeHashOf<Vant::LuaGraphNodeSelector>());
    ASSERT_NE(selectorType, nullptr);
    EXPECT_TRUE(selectorType->IsDerivedFrom(Vant::TypeHashOf<Vant::LuaEntityObject>()));
    const Vant::TypeInstance view(selectorType, static_cast<Vant::LuaGraphNodeSelector*>(pick));
    ASSERT_FALSE(view.GetField("is_finished").IsNull());
    EXPECT_TRUE(*static_cast<const bool*>(view.GetField("is_finished").GetData()));
    EXPECT_FALSE(*static_cast<const bool*>(view.GetField("is_suspended").GetData()));
    EXPECT_EQ(view.GetField("selected_node").GetData(), static_cast<const void*>(&pick->GetSelectedNode()));
}

// Objects of classes scripts derive from reach Lua as the script's own instance; null as nil.
TEST(LuaRegistry, ScriptObjectClassesConvertToTheirInstance) {
    using namespace LuaScriptClassesTest;
    Vant::RegisterLuaGraphNodeTypes(*Vant::TypeRegistry::GetInstance());
    Vant::RegisterLuaObjectiveScriptType(*Vant::TypeRegistry::GetInstance());
    LuaWorld lua;
    ASSERT_TRUE(lua.Run(kLuaGraphNodeScript)) << Evaluate(lua, "error");
    Vant::LuaGraphNode* step = NativeOf<Vant::LuaGraphNode>(lua, "step");
    Vant::LuaGraphNodeSelector* pick = NativeOf<Vant::LuaGraphNodeSelector>(lua, "pick");
    Vant::LuaObjectiveScript* goal = NativeOf<Vant::LuaObjectiveScript>(lua, "goal");
    ASSERT_TRUE(step && pick && goal);

    EXPECT_TRUE(ConvertsToItsInstance(lua, Vant::TypeHashOf<Vant::LuaGraphNode>(), step, "step"));
    EXPECT_TRUE(ConvertsToItsInstance(lua, Vant::TypeHashOf<Vant::LuaGraphNodeSelector>(), pick, "pick"));
    EXPECT_TRUE(ConvertsToItsInstance(lua, Vant::TypeHashOf<Vant::LuaObjectiveScript>(), goal, "goal"));
    EXPECT_EQ(Evaluate(lua, "converted.mark"), "kept");
    EXPECT_EQ(Evaluate(lua, "string.match(tostring(goal), '^Vant::LuaObjectiveScript:') ~= nil"), "true");
    for (Vant::TypeHash hash : {Vant::TypeHashOf<Vant::LuaGraphNode>(), Vant::TypeHashOf<Vant::LuaGraphNodeSelector>(),
                                Vant::TypeHashOf<Vant::LuaObjectiveScript>()})
        EXPECT_EQ(luabind::type(Vant::LuaRegistry::GetInstance().GetConverter(hash)(lua.state(), nullptr)), LUA_TNIL);

    const Vant::Type* goalType =
        Vant::TypeRegistry::GetInstance()->FindType(Vant::TypeHashOf<Vant::LuaObjectiveScript>());
    ASSERT_NE(goalType, nullptr);
    EXPECT_TRUE(goalType->IsDerivedFrom(Vant::TypeHashOf<Vant::LuaEntityObject>()));
}

// Native code takes over a node that a script made; once it lets the node go, the script's instance is cut
// off from it (reads nil) instead of reaching freed memory.
TEST(LuaGraphNode, AdoptedNodeOutlivedByItsInstance) {
    using namespace LuaScriptClassesTest;
    LuaWorld lua;
    ASSERT_TRUE(lua.Run(kLuaGraphNodeScript)) << Evaluate(lua, "error");
    lua_getglobal(lua.state(), "pick");
    Vant::LuaObject instance = Vant::LuaObject::FromTop(lua.state(), Vant::IdString());
    Vant::UniquePtr<Vant::LuaEntityObject> adopted = Vant::AdoptLuaEntityObject(instance);
    ASSERT_TRUE(adopted);
    ASSERT_NE(dynamic_cast<Vant::LuaGraphNodeSelector*>(adopted.get()), nullptr);
    // Only once.
    EXPECT_FALSE(Vant::AdoptLuaEntityObject(instance));
    ASSERT_TRUE(lua.Run("pick:SetFinished('right')"));
    EXPECT_TRUE(static_cast<Vant::LuaGraphNode*>(adopted.get())->IsFinished());
    instance.Reset();
    adopted.reset();
    EXPECT_EQ(Evaluate(lua, "pick.SetFinished"), "nil");
}
