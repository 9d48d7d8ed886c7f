#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "gameplay/vant/entity/lua/LuaEventHandler.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace LuaPackedTypesTest {

using Vant::LuaEntityPackedObject;
using Vant::LuaPackedValue;
using Vant::StateMachineHandle;
using Vant::TableHandle;
using Vant::UtfString;

Vant::Type* TypeNamed(const char* name) { return Vant::TypeRegistry::GetInstance()->FindTypeByName(name); }

std::string StringOf(const LuaPackedValue& value) {
    const UtfString* text = value.GetIf<UtfString>();
    return text ? std::string(text->data(), text->size()) : std::string("<not a string>");
}

void EmplaceBelowRange() {
    LuaPackedValue value;
    value.EmplaceDefaultAt(0);
}
void EmplaceAboveRange() {
    LuaPackedValue value;
    value.EmplaceDefaultAt(5);
}

} // namespace LuaPackedTypesTest

// Every record under its name, with the operations the saved data relies on; the pair records describe
// the map entries with "key" and "value".
TEST(LuaPackedTypes, RecordsCarryTheirNamesAndFields) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    using LuaPackedTypesTest::TypeNamed;
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    registry.GetType<Vant::LuaEntityPackedObject>();
    registry.GetType<Vant::LuaEventHandler>();

    struct Expected {
        const char* name;
        const char* pair; // the entry record of a map, or null
    };
    const Expected records[] = {
        {"Variant_doubleboolStringTableHandleStateMachineHandle", nullptr},
        {"TableKVP", nullptr},
        {"Vector_TableKVP", nullptr},
        {"UnorderedMap_StringHashVariant_doubleboolStringTableHandleStateMachineHandle",
         "Pair_StringHash_Variant_doubleboolStringTableHandleStateMachineHandle"},
        {"UnorderedMap_TableHandleVector_TableKVP", "Pair_TableHandle_Vector_TableKVP"},
        {"Vector_LuaStateMachine4", nullptr},
        {"TableHandle", nullptr},
        {"StateMachineHandle", nullptr},
        {"LuaEntityPackedObject", nullptr},
        {"LuaGraphPackedNode", nullptr},
        {"LuaHandlerKey", nullptr},
        {"LuaEventCallback", nullptr},
        {"LuaEventHandler", nullptr},
        {"UnorderedMap_LuaHandlerKeyLuaEventCallback", "Pair_LuaHandlerKey_LuaEventCallback"},
    };
    for (const Expected& record : records) {
        SCOPED_TRACE(record.name);
        Vant::Type* type = TypeNamed(record.name);
        ASSERT_NE(type, nullptr);
        if (record.pair) {
            ASSERT_NE(type->GetAccessor(), nullptr);
            Vant::Type* pair = type->GetAccessor()->GetElementType(nullptr);
            ASSERT_NE(pair, nullptr);
            EXPECT_STREQ(pair->GetName(), record.pair);
            EXPECT_NE(pair->FindField("key"), nullptr);
            EXPECT_NE(pair->FindField("value"), nullptr);
        }
    }

    Vant::Type* packed = TypeNamed("LuaEntityPackedObject");
    for (const char* field : {"storage", "tables", "state_machines", "event_handler"}) {
        const Vant::Field* found = packed->FindField(field);
        ASSERT_NE(found, nullptr) << field;
        EXPECT_EQ(found->GetFlags() & Vant::FieldFlags::NotSerialized, 0) << field;
    }
    const Vant::Field* handle = TypeNamed("LuaEventCallback")->FindField("handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle->GetFlags() & Vant::FieldFlags::NotSerialized, 0);
    Vant::Type* key = TypeNamed("LuaHandlerKey");
    EXPECT_NE(key->FindField("event"), nullptr);
    EXPECT_NE(key->FindField("target"), nullptr);
    EXPECT_NE(key->FindField("callback"), nullptr);
}

// The packed value: a new one is the number 0; copies copy, moves take a string's buffer and leave the
// source an empty string; another alternative replaces the old value.
TEST(LuaPackedTypes, PackedValueRules) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    using LuaPackedTypesTest::StringOf;
    Vant::LuaPackedValue zero;
    ASSERT_TRUE(zero.Is<double>());
    EXPECT_EQ(*zero.GetIf<double>(), 0.0);
    Vant::LuaEntityPackedObject::TableKVP entry;
    EXPECT_EQ(*entry.key.GetIf<double>(), 0.0);
    EXPECT_EQ(*entry.value.GetIf<double>(), 0.0);

    Vant::LuaPackedValue text(Vant::UtfString("a fairly long text that needs a heap buffer"));
    Vant::LuaPackedValue copy(text);
    EXPECT_EQ(StringOf(copy), StringOf(text));
    Vant::LuaPackedValue moved(std::move(text));
    EXPECT_EQ(StringOf(moved), "a fairly long text that needs a heap buffer");
    ASSERT_TRUE(text.Is<Vant::UtfString>());
    EXPECT_EQ(StringOf(text), "");
    Vant::LuaPackedValue assigned;
    assigned = std::move(moved);
    EXPECT_EQ(StringOf(assigned), "a fairly long text that needs a heap buffer");
    EXPECT_EQ(StringOf(moved), "");

    assigned = static_cast<Vant::TableHandle>(3);
    ASSERT_TRUE(assigned.Is<Vant::TableHandle>());
    EXPECT_EQ(static_cast<int>(*assigned.GetIf<Vant::TableHandle>()), 3);
    assigned = copy;
    EXPECT_EQ(StringOf(assigned), StringOf(copy));

    // The defaults of the alternatives 1 to 4.
    Vant::LuaPackedValue value(2.5);
    value.EmplaceDefaultAt(1);
    EXPECT_TRUE(value.Is<bool>() && !*value.GetIf<bool>());
    value.EmplaceDefaultAt(2);
    EXPECT_EQ(StringOf(value), "");
    value.EmplaceDefaultAt(3);
    EXPECT_TRUE(value.Is<Vant::TableHandle>() && static_cast<int>(*value.GetIf<Vant::TableHandle>()) == 0);
    value.EmplaceDefaultAt(4);
    EXPECT_TRUE(value.Is<Vant::StateMachineHandle>() &&
                static_cast<int>(*value.GetIf<Vant::StateMachineHandle>()) == 0);
}

// Reading back sets the alternative by its record: a record that is none of them, or "double", gives the
// number 0.
TEST(LuaPackedTypes, ReadingBackPicksTheAlternativeByRecord) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    using LuaPackedTypesTest::TypeNamed;
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::ContainerAccessor* accessor = registry.GetType<Vant::LuaPackedValue>()->GetAccessor();
    ASSERT_NE(accessor, nullptr);
    struct Case {
        const char* type;
        int kind;
    };
    const Case cases[] = {{"double", Vant::LuaPackedValue::kDouble},
                          {"bool", Vant::LuaPackedValue::kBool},
                          {"String", Vant::LuaPackedValue::kString},
                          {"TableHandle", Vant::LuaPackedValue::kTable},
                          {"StateMachineHandle", Vant::LuaPackedValue::kStateMachine},
                          {"float", Vant::LuaPackedValue::kDouble},
                          {"LuaEventHandler", Vant::LuaPackedValue::kDouble}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Vant::LuaPackedValue value(Vant::UtfString("old"));
        void* slot = accessor->AppendNew(&value, TypeNamed(c.type));
        EXPECT_EQ(value.GetKind(), c.kind);
        EXPECT_EQ(accessor->GetElement(&value, 0), slot);
        if (c.kind == Vant::LuaPackedValue::kDouble) {
            EXPECT_EQ(*value.GetIf<double>(), 0.0);
        }
    }
}

TEST(LuaPackedTypesDeathTest, DefaultOutsideTheAlternativesAborts) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    EXPECT_DEATH(LuaPackedTypesTest::EmplaceBelowRange(), "index >= \\(int\\)Index");
    EXPECT_DEATH(LuaPackedTypesTest::EmplaceAboveRange(), "index < sizeof...\\( Args \\)");
}

// A copy of a handler table keeps the keys and names and is detached: every handle 0.
TEST(LuaPackedTypes, HandlerCopiesAreDetached) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    Vant::LuaEventHandler handlers;
    Vant::LuaEventCallback callback;
    callback.handle = 77;
    callback.callback = Vant::UtfString("OnDamage");
    handlers.GetHandlers().emplace(Vant::LuaHandlerKey{1u, 2u, Vant::StringHash("OnDamage")}, callback);
    callback.handle = 78;
    callback.callback = Vant::UtfString("OnDeath");
    handlers.GetHandlers().emplace(Vant::LuaHandlerKey{1u, 3u, Vant::StringHash("OnDeath")}, callback);

    Vant::Type* type = Vant::TypeRegistry::GetInstance()->GetType<Vant::LuaEventHandler>();
    alignas(Vant::LuaEventHandler) unsigned char storage[sizeof(Vant::LuaEventHandler)];
    for (int through = 0; through < 3; ++through) {
        SCOPED_TRACE(through);
        Vant::LuaEventHandler* copy = reinterpret_cast<Vant::LuaEventHandler*>(storage);
        if (through == 0)
            new (storage) Vant::LuaEventHandler(handlers);
        else if (through == 1)
            type->CopyConstruct(storage, &handlers);
        else
            type->MoveConstruct(storage, &handlers);
        ASSERT_EQ(copy->GetHandlers().size(), 2u);
        for (const auto& entry : handlers.GetHandlers()) {
            auto found = copy->GetHandlers().find(entry.first);
            ASSERT_NE(found, copy->GetHandlers().end());
            EXPECT_EQ(found->second.handle, 0u);
            EXPECT_STREQ(found->second.callback.c_str(), entry.second.callback.c_str());
        }
        EXPECT_EQ(copy->GetRegistry(), nullptr);
        type->Destroy(copy);
    }
    // Keys differing in any one field are distinct.
    EXPECT_EQ(handlers.GetHandlers().count(Vant::LuaHandlerKey{1u, 2u, Vant::StringHash("OnDeath")}), 0u);
}

// A machine copy goes one by one: the vector of owning machines refuses a reflected copy, a single machine
// copies with its hash.
TEST(LuaPackedTypesDeathTest, MachineVectorRefusesReflectedCopy) {
    Vant::RegisterLuaPackedTypes(*Vant::TypeRegistry::GetInstance());
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::Type* vector = registry.GetType<Vant::LuaEntityPackedObject::StateMachines>();
    EXPECT_DEATH(
        {
            Vant::LuaEntityPackedObject::StateMachines machines;
            alignas(Vant::LuaEntityPackedObject::StateMachines) unsigned char target[sizeof machines];
            vector->CopyConstruct(target, &machines);
        },
        "type: `Vector_LuaStateMachine4` is not COPY constructible");

    Vant::LuaStateMachine machine;
    alignas(Vant::LuaStateMachine) unsigned char storage[sizeof(Vant::LuaStateMachine)];
    Vant::Type* single = registry.GetType<Vant::LuaStateMachine>();
    single->CopyConstruct(storage, &machine);
    EXPECT_EQ(reinterpret_cast<Vant::LuaStateMachine*>(storage)->GetHash(), machine.GetHash());
    single->Destroy(storage);

    // A packed object copies its machines and keeps their hashes.
    Vant::LuaEntityPackedObject packed;
    packed.state_machines.push_back(Vant::MakeUnique<Vant::LuaStateMachine>(Vant::GetGlobalAllocator()));
    packed.storage[Vant::StringHash("x")] = 1.5;
    Vant::LuaEntityPackedObject copy(packed);
    ASSERT_EQ(copy.state_machines.size(), 1u);
    EXPECT_NE(copy.state_machines[0].get(), packed.state_machines[0].get());
    EXPECT_EQ(copy.state_machines[0]->GetHash(), packed.state_machines[0]->GetHash());
    EXPECT_EQ(*copy.storage[Vant::StringHash("x")].GetIf<double>(), 1.5);
}
