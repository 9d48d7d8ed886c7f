#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include <lua.hpp>

#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "gameplay/vant/entity/lua/LuaEventHandler.h"
#include "gameplay/vant/entity/lua/LuaPacking.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaObject.h"
#include "vuz/vant/script/LuaRegistry.h"
#include "vuz/vant/script/tests/LuaTestSupport.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace LuaPackingTest {

using Vant::LuaEntityPackedObject;
using Vant::LuaObject;
using Vant::LuaPackedValue;
using Vant::StringHash;

// A script object in a world's Lua state: its members are the globals named in `members` (kept as
// references, as the object keeps its stored members), and its machines.
class ScriptObjectFixture {
public:
    ScriptObjectFixture() : m_holder(Vant::CreateLuaState()) {
        Vant::LuaRegistry::GetInstance().RegisterAll(state(), *Vant::TypeRegistry::GetInstance());
        EXPECT_EQ(Run("self = {}"), 0);
        lua_getglobal(state(), "self");
        context = LuaObject::FromTop(state(), Vant::IdString(StringHash("scripts/packed.lua").GetHash()));
    }
    ~ScriptObjectFixture() {
        members.clear();
        machines.clear();
        handlers.Clear();
        context.Reset();
        m_holder.reset();
    }

    lua_State* state() const { return m_holder.get(); }
    int Run(const std::string& text) { return LuaTestSupport::RunText(state(), text, "scripts/packed.lua"); }

    // A new machine of the object, as the global `name`.
    Vant::LuaStateMachine* AddMachine(const char* name) {
        machines.push_back(Vant::MakeUnique<Vant::LuaStateMachine>(Vant::GetGlobalAllocator(), context));
        Vant::PushLuaStateMachineValue(state(), machines.back().get());
        lua_setglobal(state(), name);
        return machines.back().get();
    }

    void Keep(const char* global) {
        lua_getglobal(state(), global);
        members[StringHash(global)] = LuaObject::FromTop(state(), context.GetScriptName());
    }

    // The stored members back as globals of the same names.
    void Publish(const char* global) {
        auto found = members.find(StringHash(global));
        if (found == members.end()) {
            lua_pushnil(state());
        } else {
            found->second.Push();
        }
        lua_setglobal(state(), global);
    }

    std::string Global(const char* name) { return LuaTestSupport::GlobalString(state(), name); }

    LuaObject context;
    Vant::LuaStoredMembers members;
    Vant::LuaStateMachineList machines;
    Vant::LuaEventHandler handlers;

private:
    Vant::LuaStateHolder m_holder;
};

std::string StringOf(const LuaPackedValue& value) {
    const Vant::UtfString* text = value.GetIf<Vant::UtfString>();
    return text ? std::string(text->data(), text->size()) : std::string("<not a string>");
}

int HandleOf(const LuaPackedValue& value) {
    const Vant::TableHandle* handle = value.GetIf<Vant::TableHandle>();
    return handle ? static_cast<int>(*handle) : -1;
}

// The packed value of the stored member.
const LuaPackedValue* Stored(const LuaEntityPackedObject& packed, const char* name) {
    auto found = packed.storage.find(StringHash(name));
    return found == packed.storage.end() ? nullptr : &found->second;
}

std::string WriteText(LuaEntityPackedObject& packed) {
    Vant::MemoryStream stream;
    {
        Vant::TextSerializer writer(stream, Vant::Serializer::kWriting);
        EXPECT_TRUE(writer.Serialize(*writer.GetRegistry().GetType<LuaEntityPackedObject>(), &packed));
    }
    stream.Seek(0, 0);
    std::string text(static_cast<std::size_t>(stream.GetSize()), '\0');
    stream.Read(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

bool ReadText(const std::string& text, LuaEntityPackedObject& packed) {
    Vant::MemoryStream stream = LuaTestSupport::StreamOfText(text);
    Vant::TextSerializer reader(stream, Vant::Serializer::kReading);
    return reader.Serialize(*reader.GetRegistry().GetType<LuaEntityPackedObject>(), &packed);
}

bool BinaryRoundTrip(LuaEntityPackedObject& packed, LuaEntityPackedObject& loaded) {
    Vant::MemoryStream stream;
    {
        Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting);
        EXPECT_TRUE(writer.Serialize(*writer.GetRegistry().GetType<LuaEntityPackedObject>(), &packed));
    }
    stream.Seek(0, 0);
    Vant::BinarySerializer reader(stream, Vant::Serializer::kReading);
    return reader.Serialize(*reader.GetRegistry().GetType<LuaEntityPackedObject>(), &loaded);
}

const char* const kScriptState = R"(
inner = { 10, 20 }
outer = { inner = inner, name = 'outer' }
shared = { 'same' }
first, second = shared, shared
keyed = { [shared] = 'by table' }
looped = { tag = 'loop' } looped.self = looped
mixed = { 1, print, nil, true, 'x\0y' }
callback = print
text = 'before\0after'
flag = false
count = 42.5
)";

} // namespace LuaPackingTest

// Packing gives tables the handles 0, 1, ... in the order met, packs a table reached twice twice, drops
// values without a packed form and cuts strings at their zero byte.
TEST(LuaPacking, PacksMembersAndTables) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    using namespace LuaPackingTest;
    ScriptObjectFixture script;
    ASSERT_EQ(script.Run(kScriptState), 0);

    {
        LuaEntityPackedObject packed;
        script.Keep("outer");
        Vant::PackLuaObject(script.members, script.machines, script.handlers, packed);
        ASSERT_NE(Stored(packed, "outer"), nullptr);
        EXPECT_EQ(HandleOf(*Stored(packed, "outer")), 0);
        ASSERT_EQ(packed.tables.size(), 2u);
        const LuaEntityPackedObject::Table& outer = packed.tables[Vant::TableHandle(0)];
        ASSERT_EQ(outer.size(), 2u);
        int innerHandle = -1;
        for (const auto& entry : outer) {
            if (StringOf(entry.key) == "inner")
                innerHandle = HandleOf(entry.value);
            else
                EXPECT_EQ(StringOf(entry.value), "outer");
        }
        EXPECT_EQ(innerHandle, 1);
        EXPECT_EQ(packed.tables[Vant::TableHandle(1)].size(), 2u);
    }

    script.members.clear();
    for (const char* name : {"first", "second", "callback", "mixed", "text", "flag", "count", "looped"})
        script.Keep(name);
    LuaEntityPackedObject packed;
    std::string log = LuaTestSupport::CaptureLog(
        [&] { Vant::PackLuaObject(script.members, script.machines, script.handlers, packed); });
    EXPECT_EQ(Stored(packed, "callback"), nullptr);
    EXPECT_NE(log.find("has no packed form"), std::string::npos) << log;
    EXPECT_NE(log.find("cut at its zero byte"), std::string::npos) << log;
    ASSERT_NE(Stored(packed, "text"), nullptr);
    EXPECT_EQ(StringOf(*Stored(packed, "text")), "before");
    EXPECT_EQ(*Stored(packed, "flag")->GetIf<bool>(), false);
    EXPECT_EQ(*Stored(packed, "count")->GetIf<double>(), 42.5);
    int first = HandleOf(*Stored(packed, "first"));
    int second = HandleOf(*Stored(packed, "second"));
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    // 1, true and "x" stay; the function and the hole do not.
    EXPECT_EQ(packed.tables[Vant::TableHandle(HandleOf(*Stored(packed, "mixed")))].size(), 3u);
    // A table that holds itself refers back to its own handle.
    int looped = HandleOf(*Stored(packed, "looped"));
    bool selfFound = false;
    for (const auto& entry : packed.tables[Vant::TableHandle(looped)])
        selfFound |= StringOf(entry.key) == "self" && HandleOf(entry.value) == looped;
    EXPECT_TRUE(selfFound);
}

// Packed state comes back as new Lua values: shared tables as two tables, table keys as new tables, a
// loop as a loop, strings with zero bytes whole, machines by hash among the restored machines.
TEST(LuaPacking, RestoresMembersMachinesAndHandlers) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    using namespace LuaPackingTest;
    LuaEntityPackedObject packed;
    std::uint32_t machineHash = 0;
    {
        ScriptObjectFixture script;
        ASSERT_EQ(script.Run(kScriptState), 0);
        Vant::LuaStateMachine* machine = script.AddMachine("walker");
        ASSERT_EQ(script.Run("walker:AddState('Walk', { enter = 'EnterWalk' })"), 0);
        machineHash = machine->GetHash().GetHash();
        for (const char* name : {"first", "second", "keyed", "looped", "walker", "count", "flag"})
            script.Keep(name);
        Vant::LuaEventCallback callback;
        callback.handle = 5;
        callback.callback = Vant::UtfString("OnHit");
        script.handlers.GetHandlers().emplace(Vant::LuaHandlerKey{7u, 9u, StringHash("OnHit")}, callback);
        Vant::PackLuaObject(script.members, script.machines, script.handlers, packed);
    }
    ASSERT_EQ(packed.state_machines.size(), 1u);
    EXPECT_TRUE(packed.state_machines[0]->GetContext().IsNil());
    EXPECT_EQ(packed.event_handler.GetHandlers().begin()->second.handle, 0u);
    // A string with a zero byte in saved data reaches Lua whole.
    packed.storage[StringHash("zeroed")] = Vant::UtfString("a\0b", 3);

    ScriptObjectFixture restored;
    Vant::RestoreLuaObject(packed, restored.context, restored.members, restored.machines, restored.handlers);
    ASSERT_EQ(restored.machines.size(), 1u);
    EXPECT_EQ(restored.machines[0]->GetHash().GetHash(), machineHash);
    EXPECT_EQ(restored.machines[0]->GetStates().size(), 1u);
    EXPECT_EQ(restored.machines[0]->GetContext().GetReference() != LuaObject::kNoReference, true);
    ASSERT_EQ(restored.handlers.GetHandlers().size(), 1u);
    EXPECT_STREQ(restored.handlers.GetHandlers().begin()->second.callback.c_str(), "OnHit");

    for (const char* name : {"first", "second", "keyed", "looped", "walker", "count", "flag", "zeroed"})
        restored.Publish(name);
    ASSERT_EQ(restored.Run(R"(
distinct = tostring(first ~= second and first[1] == 'same' and second[1] == 'same')
local key, value = next(keyed)
tableKey = tostring(type(key) == 'table' and key[1] == 'same' and value == 'by table' and key ~= first)
loop = tostring(looped.self == looped and looped.tag == 'loop')
machine = walker:GetCurrentState() == '' and 'machine' or 'busy'
plain = string.format('%g %s %d', count, tostring(flag), #zeroed)
)"),
              0);
    EXPECT_EQ(restored.Global("distinct"), "true");
    EXPECT_EQ(restored.Global("tableKey"), "true");
    EXPECT_EQ(restored.Global("loop"), "true");
    EXPECT_EQ(restored.Global("machine"), "machine");
    EXPECT_EQ(restored.Global("plain"), "42.5 false 3");
    lua_getglobal(restored.state(), "walker");
    EXPECT_EQ(Vant::GetLuaStateMachineValue(restored.state(), -1), restored.machines[0].get());
    lua_pop(restored.state(), 1);
}

// Saved data is outside input: handles that name no table or machine give no member, a table that names
// itself comes back as a loop, and nesting past the limit is cut, never a crash.
TEST(LuaPacking, MalformedPackedStateRestoresWhatItCan) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    using namespace LuaPackingTest;
    LuaEntityPackedObject packed;
    packed.storage[StringHash("missing_table")] = Vant::TableHandle(40);
    packed.storage[StringHash("missing_machine")] = Vant::StateMachineHandle(1234);
    packed.storage[StringHash("loop")] = Vant::TableHandle(0);
    packed.tables[Vant::TableHandle(0)].push_back({LuaPackedValue(1.0), LuaPackedValue(Vant::TableHandle(0))});
    // A NaN key, which Lua refuses, is skipped.
    packed.tables[Vant::TableHandle(0)].push_back({LuaPackedValue(std::nan("")), LuaPackedValue(true)});
    // A chain of 1000 tables.
    packed.storage[StringHash("deep")] = Vant::TableHandle(100);
    for (int at = 100; at < 1100; ++at)
        packed.tables[Vant::TableHandle(at)].push_back(
            {LuaPackedValue(1.0), LuaPackedValue(Vant::TableHandle(at + 1))});

    ScriptObjectFixture restored;
    std::string log = LuaTestSupport::CaptureLog([&] {
        Vant::RestoreLuaObject(packed, restored.context, restored.members, restored.machines, restored.handlers);
    });
    EXPECT_EQ(restored.members.count(StringHash("missing_table")), 0u);
    EXPECT_EQ(restored.members.count(StringHash("missing_machine")), 0u);
    EXPECT_NE(log.find("nested"), std::string::npos) << log;
    for (const char* name : {"loop", "deep"})
        restored.Publish(name);
    ASSERT_EQ(restored.Run(R"(
local depth, at = 0, deep
while type(at) == 'table' do depth = depth + 1 at = at[1] end
result = tostring(loop[1] == loop) .. ' ' .. tostring(depth > 0 and depth <= 200)
)"),
              0);
    EXPECT_EQ(restored.Global("result"), "true true");
}

// Packed state saved through the text and the binary archives reads back whole: members, tables (their
// handles written as plain integers), machines with hash and states, handlers without their handles; live
// parts are never written.
TEST(LuaPacking, RoundTripThroughArchives) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    using namespace LuaPackingTest;
    LuaEntityPackedObject packed;
    {
        ScriptObjectFixture script;
        ASSERT_EQ(script.Run(kScriptState), 0);
        script.AddMachine("walker");
        ASSERT_EQ(script.Run("walker:AddState('Walk', { enter = 'EnterWalk' })"), 0);
        for (const char* name : {"outer", "keyed", "walker", "count", "flag", "text"})
            script.Keep(name);
        Vant::LuaEventCallback callback;
        callback.handle = 5;
        callback.callback = Vant::UtfString("OnHit");
        script.handlers.GetHandlers().emplace(Vant::LuaHandlerKey{7u, 9u, StringHash("OnHit")}, callback);
        Vant::PackLuaObject(script.members, script.machines, script.handlers, packed);
    }

    std::string text = WriteText(packed);
    for (const char* absent : {"context", "handle ", "world", "object"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;

    LuaEntityPackedObject fromText;
    ASSERT_TRUE(ReadText(text, fromText)) << text;
    LuaEntityPackedObject fromBinary;
    ASSERT_TRUE(BinaryRoundTrip(packed, fromBinary));
    for (LuaEntityPackedObject* loaded : {&fromText, &fromBinary}) {
        SCOPED_TRACE(loaded == &fromText ? "text" : "binary");
        ASSERT_EQ(loaded->storage.size(), packed.storage.size());
        for (const auto& entry : packed.storage) {
            auto found = loaded->storage.find(entry.first);
            ASSERT_NE(found, loaded->storage.end());
            EXPECT_EQ(found->second.GetKind(), entry.second.GetKind());
            EXPECT_EQ(StringOf(found->second), StringOf(entry.second));
        }
        ASSERT_EQ(loaded->tables.size(), packed.tables.size());
        for (const auto& table : packed.tables) {
            auto found = loaded->tables.find(table.first);
            ASSERT_NE(found, loaded->tables.end());
            ASSERT_EQ(found->second.size(), table.second.size());
            for (std::size_t at = 0; at < table.second.size(); ++at) {
                EXPECT_EQ(found->second[at].key.GetKind(), table.second[at].key.GetKind());
                EXPECT_EQ(found->second[at].value.GetKind(), table.second[at].value.GetKind());
            }
        }
        ASSERT_EQ(loaded->state_machines.size(), 1u);
        EXPECT_EQ(loaded->state_machines[0]->GetHash(), packed.state_machines[0]->GetHash());
        EXPECT_EQ(loaded->state_machines[0]->GetStates().size(), 1u);
        ASSERT_EQ(loaded->event_handler.GetHandlers().size(), 1u);
        EXPECT_EQ(loaded->event_handler.GetHandlers().begin()->second.handle, 0u);
    }

    // Restoring what was read gives the script its values back.
    ScriptObjectFixture restored;
    Vant::RestoreLuaObject(fromBinary, restored.context, restored.members, restored.machines, restored.handlers);
    for (const char* name : {"outer", "keyed", "walker", "count", "text"})
        restored.Publish(name);
    ASSERT_EQ(restored.Run("result = outer.inner[2] .. ' ' .. outer.name .. ' ' .. text .. ' ' .. count"), 0);
    EXPECT_EQ(restored.Global("result"), "20 outer before 42.5");
}

// Malformed saved text reports the failure; nothing crashes.
TEST(LuaPacking, MalformedSavedTextFails) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    using namespace LuaPackingTest;
    LuaEntityPackedObject loaded;
    std::string log = LuaTestSupport::CaptureLog([&] {
        EXPECT_FALSE(ReadText("LuaEntityPackedObject { tables { Pair_TableHandle_Vector_TableKVP { key ", loaded));
    });
    EXPECT_FALSE(log.empty());
}
