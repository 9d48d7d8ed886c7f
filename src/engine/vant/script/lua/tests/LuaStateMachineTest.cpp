#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include <lua.hpp>
#include <luabind/object.hpp>

#include "engine/vant/script/lua/GameplayStateMachine.h"
#include "engine/vant/script/lua/LuaState.h"
#include "engine/vant/script/lua/LuaStateMachine.h"
#include "engine/vant/script/lua/StateMachineTypes.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaRegistry.h"
#include "vuz/vant/script/tests/LuaTestSupport.h"

namespace LuaStateMachineTest {

// The script object that owns the machine: methods Enter<X>, Execute<X> and Exit<X> for the states A, B
// and C record "enter A", "execute A 0.25", "exit A" in `calls` and then run `hooks[<that text>]`.
// `AddStandard(name, interval)` adds a state with those three callbacks.
const char* const kOwnerScript = R"(
calls = {}
hooks = {}
owner = {}
for _, name in ipairs({ 'A', 'B', 'C' }) do
  for _, kind in ipairs({ 'Enter', 'Execute', 'Exit' }) do
    owner[kind .. name] = function(self, state, time)
      assert(self == owner or self == renewed, 'the owner is the first argument')
      local key = kind:lower() .. ' ' .. name
      calls[#calls + 1] = time and string.format('%s %.2f', key, time) or key
      local hook = hooks[key]
      if hook then hook(self, state, time) end
    end
  end
end
function AddStandard(name, interval)
  machine:AddState(name, { enter = 'Enter' .. name, execute = 'Execute' .. name, exit = 'Exit' .. name,
                           interval = interval })
end
)";

// A world's Lua state with every registered binding, an owner object and its machine as the global
// `machine`.
class MachineFixture {
public:
    MachineFixture() : m_holder(Vant::CreateLuaState()) {
        lua_State* state = m_holder.get();
        Vant::LuaRegistry::GetInstance().RegisterAll(state, *Vant::TypeRegistry::GetInstance());
        EXPECT_EQ(Run(kOwnerScript), 0);
        lua_getglobal(state, "owner");
        machine = std::make_unique<Vant::LuaStateMachine>(
            Vant::LuaObject::FromTop(state, Vant::IdString(m_scriptName.GetHash())));
        SetGlobalMachine(machine.get());
    }
    ~MachineFixture() {
        machine.reset();
        m_holder.reset();
    }

    lua_State* state() const { return m_holder.get(); }

    int Run(const std::string& text) { return LuaTestSupport::RunText(state(), text, "scripts/owner.lua"); }

    // The machine as scripts see it, through the converter of its class.
    void SetGlobalMachine(Vant::LuaStateMachine* target) {
        Vant::LuaConverterFn convert =
            Vant::LuaRegistry::GetInstance().GetConverter(Vant::TypeHashOf<Vant::LuaStateMachine>());
        ASSERT_NE(convert, nullptr);
        luabind::object value = convert(state(), target);
        value.push(state());
        lua_setglobal(state(), "machine");
    }

    // The calls of one update, joined by ", ".
    std::string Update(float dt) {
        Run("calls = {}");
        machine->Update(dt);
        EXPECT_EQ(Run("joined = table.concat(calls, ', ')"), 0);
        return LuaTestSupport::GlobalString(state(), "joined");
    }

    std::unique_ptr<Vant::LuaStateMachine> machine;

private:
    Vant::StringHash m_scriptName{"scripts/owner.lua"};
    Vant::LuaStateHolder m_holder;
};

struct Step {
    const char* outside; // run before the update, may be null
    float dt;
    const char* calls;
};

struct Timeline {
    const char* name;
    const char* setup;
    std::vector<Step> steps;
    const char* finalState; // GetCurrentState after the last step
};

void LogToStderr() { ::dup2(2, 1); }

} // namespace LuaStateMachineTest

// Each timeline: the callbacks every update makes, for changes from outside, from enter and execute,
// intervals, duration limits, shutdown, deactivation and late methods.
TEST(LuaStateMachine, TimelinesOfCallbacks) {
    using LuaStateMachineTest::Step;
    const LuaStateMachineTest::Timeline timelines[] = {
        {"exit from execute ends in the same update",
         "AddStandard('A') hooks['execute A'] = function(_, s) s:Exit() end machine:ChangeState('A')",
         {{nullptr, 0.25f, "enter A"}, {nullptr, 0.25f, "execute A 0.25, exit A"}, {nullptr, 0.25f, ""}},
         ""},
        {"a change between updates: exit, then enter, then execute",
         "AddStandard('A') AddStandard('B') machine:ChangeState('A')",
         {{nullptr, 0.1f, "enter A"},
          {nullptr, 0.1f, "execute A 0.10"},
          {"machine:ChangeState('B')", 0.1f, "exit A"},
          {nullptr, 0.1f, "enter B"},
          {nullptr, 0.1f, "execute B 0.10"}},
         "B"},
        {"a change inside execute exits and enters in that update",
         "AddStandard('A') AddStandard('B') machine:ChangeState('A')"
         " hooks['execute A'] = function() machine:ChangeState('B') end",
         {{nullptr, 0.1f, "enter A"},
          {nullptr, 0.1f, "execute A 0.10, exit A, enter B"},
          {nullptr, 0.1f, "execute B 0.10"}},
         "B"},
        {"a change inside enter: never exited, the new state enters next",
         "AddStandard('A') AddStandard('B') AddStandard('C') machine:ChangeState('B')"
         " hooks['enter B'] = function() machine:ChangeState('C') end",
         {{nullptr, 0.1f, "enter B"}, {nullptr, 0.1f, "enter C"}, {nullptr, 0.1f, "execute C 0.10"}},
         "C"},
        {"two changes before an update: one exit, only the last enter",
         "AddStandard('A') AddStandard('B') AddStandard('C') machine:ChangeState('A')",
         {{nullptr, 0.1f, "enter A"},
          {"machine:ChangeState('B') machine:ChangeState('B') machine:ChangeState('C')", 0.1f, "exit A"},
          {nullptr, 0.1f, "enter C"}},
         "C"},
        {"a change to the executing state exits and enters it again",
         "AddStandard('A') machine:ChangeState('A')",
         {{nullptr, 0.1f, "enter A"}, {"machine:ChangeState('A')", 0.1f, "exit A"}, {nullptr, 0.1f, "enter A"}},
         "A"},
        {"an interval of 0.5 with steps of 0.2: every third execute, given 0.5",
         "AddStandard('A', 0.5) machine:ChangeState('A')",
         {{nullptr, 0.2f, "enter A"},
          {nullptr, 0.2f, ""},
          {nullptr, 0.2f, ""},
          {nullptr, 0.2f, "execute A 0.50"},
          {nullptr, 0.2f, ""},
          {nullptr, 0.2f, ""},
          {nullptr, 0.2f, "execute A 0.50"},
          {nullptr, 0.2f, ""},
          {nullptr, 0.2f, ""},
          {nullptr, 0.2f, "execute A 0.50"}},
         "A"},
        {"a duration limit set in enter finishes the state on time",
         "AddStandard('A') machine:ChangeState('A') hooks['enter A'] = function(_, s) s:SetDurationLimit(1) end",
         {{nullptr, 0.25f, "enter A"},
          {nullptr, 0.25f, "execute A 0.25"},
          {nullptr, 0.25f, "execute A 0.25"},
          {nullptr, 0.25f, "execute A 0.25"},
          {nullptr, 0.25f, "execute A 0.25, exit A"}},
         ""},
        {"a limit set before the change is dropped by the enter",
         "AddStandard('A') machine:GetState('A'):SetDurationLimit(0.1) machine:ChangeState('A')",
         {{nullptr, 0.25f, "enter A"}, {nullptr, 0.25f, "execute A 0.25"}, {nullptr, 0.25f, "execute A 0.25"}},
         "A"},
        {"shutdown from outside: one more execute, no exit, then idle",
         "AddStandard('A') machine:ChangeState('A')",
         {{nullptr, 0.1f, "enter A"},
          {"machine:GetState('A'):Shutdown()", 0.1f, "execute A 0.10"},
          {nullptr, 0.1f, ""}},
         ""},
        {"deactivate while executing exits the state",
         "AddStandard('A') machine:ChangeState('A')",
         {{nullptr, 0.1f, "enter A"}, {"machine:Deactivate()", 0.1f, "exit A"}, {nullptr, 0.1f, ""}},
         ""},
        {"deactivate before the enter: neither enter nor exit",
         "AddStandard('A') machine:ChangeState('A') machine:Deactivate()",
         {{nullptr, 0.1f, ""}, {nullptr, 0.1f, ""}},
         ""},
        {"a method that does not exist yet is looked up again and used once it does",
         "machine:AddState('A', { execute = 'Late' }) machine:ChangeState('A')",
         {{nullptr, 0.1f, ""},
          {nullptr, 0.1f, ""},
          {"function owner:Late(state, time) calls[#calls + 1] = 'late ' .. time end", 0.5f, "late 0.5"}},
         "A"},
        {"a state that deletes itself from its execute is dropped",
         "AddStandard('A') machine:ChangeState('A') hooks['execute A'] = function() machine:DeleteState('A') end",
         {{nullptr, 0.1f, "enter A"}, {nullptr, 0.1f, "execute A 0.10"}, {nullptr, 0.1f, ""}},
         ""},
        {"deleting the state waiting to exit skips its exit",
         "AddStandard('A') AddStandard('B') machine:ChangeState('A')",
         {{nullptr, 0.1f, "enter A"},
          {"machine:ChangeState('B') machine:DeleteState('A')", 0.1f, ""},
          {nullptr, 0.1f, "enter B"}},
         "B"},
    };
    LuaTestSupport::ScopedLuaReports reports;
    for (const auto& timeline : timelines) {
        SCOPED_TRACE(timeline.name);
        LuaStateMachineTest::MachineFixture fixture;
        ASSERT_EQ(fixture.Run(timeline.setup), 0);
        int update = 0;
        for (const Step& step : timeline.steps) {
            ++update;
            if (step.outside) {
                ASSERT_EQ(fixture.Run(step.outside), 0);
            }
            EXPECT_EQ(fixture.Update(step.dt), step.calls) << "update " << update;
        }
        EXPECT_EQ(std::string(fixture.machine->GetCurrentState().c_str()), timeline.finalState);
        EXPECT_EQ(fixture.machine->IsIdle(), *timeline.finalState == '\0');
    }
    EXPECT_TRUE(reports.presenter.reports.empty());
}

// The Lua classes: what their methods answer, and the machine's refusals.
TEST(LuaStateMachine, ScriptInterface) {
    LuaTestSupport::ScopedLuaReports reports;
    LuaStateMachineTest::MachineFixture fixture;
    ASSERT_EQ(fixture.Run(R"(
      AddStandard('A')
      machine:AddState('A', { enter = 'EnterB' })
      machine:AddState('S', { interval = '0.5' })
      machine:AddState('N', { interval = 0.25 })
      a = machine:GetState('A')
      s = machine:GetState('S')
      results = {
        tostring(machine:GetState('missing')),
        tostring(s:GetUpdateInterval()),
        tostring(machine:GetState('N'):GetUpdateInterval()),
        tostring(a:GetDurationLimit()),
        machine:GetCurrentState(),
      }
      a:SetDurationLimit(3)
      results[#results + 1] = tostring(a:GetDurationLimit())
      a:ClearDurationLimit()
      results[#results + 1] = tostring(a:GetDurationLimit())
      results[#results + 1] = tostring(machine:ChangeState('A') == a)
      results[#results + 1] = machine:GetCurrentState()
      joined = table.concat(results, ' ')
      machine_text = tostring(machine)
      state_text = tostring(a)
    )"),
              0);
    EXPECT_EQ(LuaTestSupport::GlobalString(fixture.state(), "joined"), "nil 0 0.25 -1  3 -1 true A");
    // The first state added under a name keeps its callbacks.
    EXPECT_EQ(fixture.Update(0.1f), "enter A");
    EXPECT_EQ(LuaTestSupport::GlobalString(fixture.state(), "machine_text").rfind("Vant::LuaStateMachine:0x", 0), 0u);
    EXPECT_EQ(LuaTestSupport::GlobalString(fixture.state(), "state_text").rfind("Vant::LuaState:0x", 0), 0u);

    const std::string log = LuaTestSupport::CaptureLog(
        [&] { EXPECT_EQ(fixture.Run("missing = tostring(machine:ChangeState('nowhere'))"), 0); });
    EXPECT_NE(log.find("Error : There is no state: nowhere"), std::string::npos) << log;
    EXPECT_EQ(LuaTestSupport::GlobalString(fixture.state(), "missing"), "nil");
    EXPECT_EQ(std::string(fixture.machine->GetCurrentState().c_str()), "A");
    EXPECT_TRUE(reports.presenter.reports.empty());
}

// A new owner object: the machine and its states call the methods of the new one.
TEST(LuaStateMachine, SetContextLooksTheMethodsUpAgain) {
    LuaTestSupport::ScopedLuaReports reports;
    LuaStateMachineTest::MachineFixture fixture;
    ASSERT_EQ(fixture.Run("AddStandard('A') machine:ChangeState('A')"), 0);
    EXPECT_EQ(fixture.Update(0.1f), "enter A");
    EXPECT_EQ(fixture.Update(0.1f), "execute A 0.10");
    ASSERT_EQ(fixture.Run("renewed = setmetatable({}, { __index = owner })"
                          " function renewed:ExecuteA() calls[#calls + 1] = 'renewed' end"),
              0);
    lua_getglobal(fixture.state(), "renewed");
    fixture.machine->SetContext(
        Vant::LuaObject::FromTop(fixture.state(), Vant::IdString(Vant::StringHash("scripts/owner.lua").GetHash())));
    EXPECT_EQ(fixture.Update(0.1f), "renewed");
    // Methods found through the new object's metatable (its class) count too.
    ASSERT_EQ(fixture.Run("hooks['exit A'] = function(self) assert(self == renewed) end machine:Deactivate()"), 0);
    EXPECT_EQ(fixture.Update(0.1f), "exit A");
}

// Scripts are outside input, but these two are the binding's fatal paths.
TEST(LuaStateMachineDeathTest, BadCallbackNameAndRuntimeErrorAreFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LuaStateMachineTest::LogToStderr();
            LuaTestSupport::ScopedLuaReports reports;
            LuaStateMachineTest::MachineFixture fixture;
            fixture.Run("machine:AddState('A', { enter = {} })");
        },
        "LUA SCRIPT:\nscripts/owner.lua\nLUA CAST FAILED:\n");
    EXPECT_DEATH(
        {
            LuaStateMachineTest::LogToStderr();
            LuaTestSupport::ScopedLuaReports reports;
            LuaStateMachineTest::MachineFixture fixture;
            fixture.Run(
                "AddStandard('A') machine:ChangeState('A') hooks['enter A'] = function() error('bad enter') end");
            fixture.machine->Update(0.1f);
        },
        "LUA CRASH: LUA SCRIPT: scripts/owner.lua\nLUA ERROR: .*bad enter");
}

// Copies through the type records: the states are cloned as their own classes, with names, timers and
// callback names, resolved again on first use; the machine keeps its slots and its hash.
TEST(LuaStateMachine, CopyThroughReflection) {
    LuaTestSupport::ScopedLuaReports reports;
    LuaStateMachineTest::MachineFixture fixture;
    ASSERT_EQ(fixture.Run("AddStandard('A', 0.5) AddStandard('B') machine:ChangeState('A')"
                          " machine:GetState('B'):SetDurationLimit(4)"),
              0);
    EXPECT_EQ(fixture.Update(0.2f), "enter A");
    EXPECT_EQ(fixture.Update(0.2f), "");
    static_cast<Vant::LuaState*>(fixture.machine->GetState("A"))->SetStateId(77);

    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterStateMachineTypes(registry);
    Vant::RegisterStateMachineTypes(registry); // a second run changes nothing
    for (const char* name :
         {"Timer", "LuaObject", "State", "StateProxy", "StateMachine", "UnorderedMap_uintState4", "Pair_uint_State4",
          "StateFunction", "LuaState", "LuaStateMachine", "GameplayStateMachine"})
        EXPECT_NE(registry.FindTypeByName(name), nullptr) << name;
    EXPECT_EQ(registry.FindTypeByName("LuaState")->GetFields().size(), 8u);
    const Vant::Type* type = registry.FindType(Vant::TypeHashOf<Vant::LuaStateMachine>());
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->GetName(), "LuaStateMachine");
    Vant::AllocatorCore* core = Vant::GetAllocatorCore();
    void* memory = core->Allocate(static_cast<std::size_t>(type->GetSize()));
    type->CopyConstruct(memory, fixture.machine.get());
    auto* copy = static_cast<Vant::LuaStateMachine*>(memory);

    EXPECT_EQ(copy->GetHash().GetHash(), fixture.machine->GetHash().GetHash());
    EXPECT_EQ(copy->GetCurrentStateId(), fixture.machine->GetCurrentStateId());
    EXPECT_EQ(copy->GetExecuteStateId(), fixture.machine->GetExecuteStateId());
    ASSERT_EQ(copy->GetStates().size(), 2u);
    auto* a = dynamic_cast<Vant::LuaState*>(copy->GetState("A"));
    auto* b = dynamic_cast<Vant::LuaState*>(copy->GetState("B"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, fixture.machine->GetState("A"));
    EXPECT_EQ(a->GetStateId(), 77u);
    EXPECT_FLOAT_EQ(a->GetUpdateInterval(), 0.5f);
    EXPECT_FLOAT_EQ(a->GetDuration(), 0.2f);
    EXPECT_FLOAT_EQ(b->GetDurationLimit(), 4.0f);
    EXPECT_EQ(std::string(a->GetCallback(Vant::LuaState::kCallbackExecute).GetCallbackName().c_str()), "ExecuteA");
    EXPECT_FALSE(a->GetCallback(Vant::LuaState::kCallbackExecute).IsResolved());

    // The copy runs by itself, with the same owner, and leaves the original alone.
    EXPECT_EQ(fixture.Run("calls = {}"), 0);
    copy->Update(0.2f);
    copy->Update(0.2f);
    EXPECT_EQ(fixture.Run("joined = table.concat(calls, ', ')"), 0);
    EXPECT_EQ(LuaTestSupport::GlobalString(fixture.state(), "joined"), "execute A 0.50");
    EXPECT_FLOAT_EQ(static_cast<Vant::LuaState*>(fixture.machine->GetState("A"))->GetDuration(), 0.2f);
    type->GetDestroy()(memory);
    core->Free(memory);
}

// The gameplay machine hands its world and owner to the gameplay states it holds, and its copies keep
// them, with gameplay states cloned as gameplay states.
TEST(GameplayStateMachine, StatesKnowTheirWorldAndOwner) {
    auto* world = reinterpret_cast<Vant::World*>(std::uintptr_t{0x1000});
    auto* later = reinterpret_cast<Vant::World*>(std::uintptr_t{0x2000});
    const Vant::Entity owner(12);
    Vant::GameplayStateMachine machine(world, owner);
    machine.AddState(Vant::MakeUnique<Vant::GameplayState>(Vant::GetAllocatorCore(), Vant::UtfStringView("Walk")));
    auto* walk = static_cast<Vant::GameplayState*>(machine.GetState("Walk"));
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetWorld(), world);
    EXPECT_EQ(walk->GetOwner(), owner);
    machine.SetContext(later);
    EXPECT_EQ(walk->GetWorld(), later);
    EXPECT_EQ(machine.ChangeState("Walk"), walk);
    machine.Update(0.1f);
    EXPECT_EQ(std::string(machine.GetCurrentState().c_str()), "Walk");

    Vant::RegisterStateMachineTypes(*Vant::TypeRegistry::GetInstance());
    const Vant::GameplayStateMachine copy(machine);
    auto* cloned = dynamic_cast<Vant::GameplayState*>(copy.GetState("Walk"));
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, walk);
    EXPECT_EQ(cloned->GetWorld(), later);
    EXPECT_EQ(cloned->GetOwner(), owner);
    EXPECT_EQ(copy.GetOwner(), owner);
    EXPECT_EQ(copy.GetWorld(), later);
}
