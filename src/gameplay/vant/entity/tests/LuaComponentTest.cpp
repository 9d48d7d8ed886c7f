#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/tests/WorldTestSupport.h"
#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/lua/LuaComponent.h"
#include "gameplay/vant/entity/lua/LuaEntityObject.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "gameplay/vant/entity/lua/LuaPendingObjects.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaRegistry.h"
#include "vuz/vant/script/tests/LuaTestSupport.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace LuaComponentTest {

// The records as the framework's start-up files them, the database's serializer included.
void FileLuaComponentRecords() {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterLuaComponentType(registry);
    for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries()) {
        if (entry.hash == Vant::TypeHashOf<Vant::Database>() && entry.function)
            entry.function(registry);
    }
}

using Vant::LuaComponent;
using Vant::LuaEntityObject;
using Vant::LuaEntityPackedObject;

// A Lua state with the bindings and a live script object for `self`, members "health" and "path".
class LiveObjectFixture {
public:
    LiveObjectFixture() : m_holder(Vant::CreateLuaState()) {
        Vant::LuaRegistry::GetInstance().RegisterAll(state(), *Vant::TypeRegistry::GetInstance());
        EXPECT_EQ(LuaTestSupport::RunText(state(), "self = {} path = { 'a', 'b' }", "scripts/unit.lua"), 0);
        lua_getglobal(state(), "self");
        Vant::LuaObject self =
            Vant::LuaObject::FromTop(state(), Vant::IdString(Vant::StringHash("scripts/unit.lua").GetHash()));
        object = Vant::MakeUnique<LuaEntityObject>(Vant::GetGlobalAllocator(), self);
        lua_pushnumber(state(), 75.0);
        object->GetStoredMembers()[Vant::StringHash("health")] =
            Vant::LuaObject::FromTop(state(), self.GetScriptName());
        lua_getglobal(state(), "path");
        object->GetStoredMembers()[Vant::StringHash("path")] = Vant::LuaObject::FromTop(state(), self.GetScriptName());
        object->CreateStateMachine();
    }
    ~LiveObjectFixture() {
        object.reset();
        m_holder.reset();
    }
    lua_State* state() const { return m_holder.get(); }

    Vant::UniquePtr<LuaEntityObject> object;

private:
    Vant::LuaStateHolder m_holder;
};

std::string TextOf(LuaComponent& component) {
    Vant::MemoryStream stream;
    {
        Vant::TextSerializer writer(stream, Vant::Serializer::kWriting);
        EXPECT_TRUE(writer.Serialize(*writer.GetRegistry().GetType<LuaComponent>(), &component));
    }
    stream.Seek(0, 0);
    std::string text(static_cast<std::size_t>(stream.GetSize()), '\0');
    stream.Read(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

void CopyObjectThroughRecord() {
    LuaEntityObject object;
    alignas(LuaEntityObject) unsigned char storage[sizeof(LuaEntityObject)];
    Vant::TypeRegistry::GetInstance()->GetType<LuaEntityObject>()->CopyConstruct(storage, &object);
}
void MoveObjectThroughRecord() {
    LuaEntityObject object;
    alignas(LuaEntityObject) unsigned char storage[sizeof(LuaEntityObject)];
    Vant::TypeRegistry::GetInstance()->GetType<LuaEntityObject>()->MoveConstruct(storage, &object);
}

// Records the entities handed on, in order.
class RecordingCreator : public Vant::LuaEntityScriptCreator {
public:
    void CreateEntityScript(Vant::Entity entity, LuaComponent&) override { created.push_back(entity); }
    std::vector<Vant::Entity> created;
};

} // namespace LuaComponentTest

// The fields in registration order, the live ones not saved; a new component owns an empty database and
// nothing else.
TEST(LuaComponent, FieldsAndDefault) {
    LuaComponentTest::FileLuaComponentRecords();
    Vant::Type* type = Vant::TypeRegistry::GetInstance()->GetType<Vant::LuaComponent>();
    struct Expected {
        const char* name;
        const char* type;
        bool saved;
    };
    const Expected fields[] = {{"database", "Database", true},
                               {"script", "LuaScriptHolder", true},
                               {"snapshot", "LuaEntityPackedObject", true},
                               {"object", "LuaEntityObject", false},
                               {"is_initialized", "bool", false}};
    for (const Expected& expected : fields) {
        SCOPED_TRACE(expected.name);
        const Vant::Field* field = type->FindField(expected.name);
        ASSERT_NE(field, nullptr);
        EXPECT_STREQ(field->GetType()->GetName(), expected.type);
        EXPECT_EQ((field->GetFlags() & Vant::FieldFlags::NotSerialized) == 0, expected.saved);
    }
    Vant::Type* object = Vant::TypeRegistry::GetInstance()->GetType<Vant::LuaEntityObject>();
    for (const char* notSaved : {"context", "world"}) {
        const Vant::Field* field = object->FindField(notSaved);
        ASSERT_NE(field, nullptr) << notSaved;
        EXPECT_NE(field->GetFlags() & Vant::FieldFlags::NotSerialized, 0) << notSaved;
    }

    Vant::LuaComponent component;
    ASSERT_NE(component.database, nullptr);
    EXPECT_EQ(component.object, nullptr);
    EXPECT_EQ(component.snapshot, nullptr);
    EXPECT_TRUE(component.script.IsEmpty());
    EXPECT_FALSE(component.is_initialized);
}

// A copy never takes the live object: an initialised source is packed into the copy's snapshot, a
// snapshot is copied as its own type; the database is the copy's own. A move transfers everything.
TEST(LuaComponent, CopyPacksTheLiveObject) {
    LuaComponentTest::FileLuaComponentRecords();
    LuaComponentTest::LiveObjectFixture live;
    Vant::LuaComponent source;
    source.database->SetInt("armor", 3);
    source.object = std::move(live.object);
    source.is_initialized = true;

    Vant::LuaComponent copy(source);
    EXPECT_FALSE(copy.is_initialized);
    EXPECT_EQ(copy.object, nullptr);
    ASSERT_NE(copy.snapshot, nullptr);
    EXPECT_EQ(copy.snapshot->storage.size(), 2u);
    EXPECT_EQ(*copy.snapshot->storage[Vant::StringHash("health")].GetIf<double>(), 75.0);
    EXPECT_EQ(copy.snapshot->tables.size(), 1u);
    ASSERT_EQ(copy.snapshot->state_machines.size(), 1u);
    EXPECT_EQ(copy.snapshot->state_machines[0]->GetHash(), source.object->GetStateMachines()[0]->GetHash());
    ASSERT_NE(copy.database, nullptr);
    EXPECT_NE(copy.database.get(), source.database.get());
    EXPECT_EQ(copy.database->GetInt("armor"), 3);

    // A copy of the copy copies the snapshot; a graph node's stays one.
    Vant::LuaComponent second(copy);
    ASSERT_NE(second.snapshot, nullptr);
    EXPECT_NE(second.snapshot.get(), copy.snapshot.get());
    EXPECT_EQ(second.snapshot->storage.size(), 2u);
    copy.snapshot = Vant::MakeUnique<Vant::LuaGraphPackedNode>(Vant::GetGlobalAllocator());
    copy.snapshot->storage[Vant::StringHash("step")] = 2.0;
    Vant::LuaComponent fromNode(copy);
    ASSERT_NE(fromNode.snapshot, nullptr);
    EXPECT_STREQ(fromNode.snapshot->GetTypeName(), "LuaGraphPackedNode");
    EXPECT_EQ(fromNode.snapshot->storage.size(), 1u);

    // Through the record the same rules hold.
    Vant::Type* type = Vant::TypeRegistry::GetInstance()->GetType<Vant::LuaComponent>();
    alignas(Vant::LuaComponent) unsigned char storage[sizeof(Vant::LuaComponent)];
    type->CopyConstruct(storage, &source);
    auto* reflected = reinterpret_cast<Vant::LuaComponent*>(storage);
    EXPECT_EQ(reflected->object, nullptr);
    EXPECT_NE(reflected->snapshot, nullptr);
    type->Destroy(reflected);

    Vant::LuaEntityObject* liveObject = source.object.get();
    Vant::LuaComponent moved(std::move(source));
    EXPECT_EQ(moved.object.get(), liveObject);
    EXPECT_TRUE(moved.is_initialized);
    EXPECT_EQ(source.object, nullptr);
    EXPECT_EQ(source.database, nullptr);
    moved.object.reset();
}

// Saved text holds the database, the script and the snapshot, never the live parts.
TEST(LuaComponent, SavedTextLeavesTheLivePartsOut) {
    LuaComponentTest::FileLuaComponentRecords();
    LuaComponentTest::LiveObjectFixture live;
    Vant::LuaComponent source;
    source.object = std::move(live.object);
    source.is_initialized = true;
    Vant::LuaComponent copy(source);
    source.object.reset();
    std::string text = LuaComponentTest::TextOf(copy);
    EXPECT_NE(text.find("snapshot"), std::string::npos) << text;
    EXPECT_NE(text.find("database"), std::string::npos) << text;
    for (const char* absent : {"object", "is_initialized", "context", "world", "handle "})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
}

TEST(LuaComponentDeathTest, ScriptObjectsAreNeitherCopiedNorMovedByRecord) {
    LuaComponentTest::FileLuaComponentRecords();
    EXPECT_DEATH(LuaComponentTest::CopyObjectThroughRecord(), "type: `LuaEntityObject` is not COPY constructible");
    EXPECT_DEATH(LuaComponentTest::MoveObjectThroughRecord(), "type: `LuaEntityObject` is not MOVE constructible");
}

// A script's machines: created owned by the object, destroyed by pointer; a stranger's does nothing.
TEST(LuaEntityObject, OwnsTheMachinesItCreates) {
    Vant::LuaEntityObject object;
    Vant::LuaStateMachine* first = object.CreateStateMachine();
    Vant::LuaStateMachine* second = object.CreateStateMachine();
    EXPECT_NE(first->GetHash(), second->GetHash());
    Vant::LuaStateMachine stranger;
    object.DestroyStateMachine(&stranger);
    object.DestroyStateMachine(nullptr);
    ASSERT_EQ(object.GetStateMachines().size(), 2u);
    object.DestroyStateMachine(first);
    ASSERT_EQ(object.GetStateMachines().size(), 1u);
    EXPECT_EQ(object.GetStateMachines()[0].get(), second);
}

// The pending list goes first-out, last-in-its-place; dead entities, reused handles and entities without
// the component leave without a script.
TEST(LuaPendingObjects, DrainOrderAndSkips) {
    Vant::World world;
    VantTest::RegisterInWorld<Vant::LuaComponent>(world, false);
    Vant::Ecs& ecs = world.GetEcs();
    const std::int32_t id =
        static_cast<std::int32_t>(ecs.GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<Vant::LuaComponent>()));
    std::vector<Vant::Entity> entities;
    for (int at = 0; at < 4; ++at) {
        entities.push_back(ecs.CreateEntity());
        ecs.AddComponentDefault(entities.back(), id);
    }
    {
        Vant::Vector<Vant::Entity> pending(entities.begin(), entities.end());
        LuaComponentTest::RecordingCreator creator;
        Vant::InitializePendingLuaObjects(world, pending, creator);
        EXPECT_TRUE(pending.empty());
        const std::vector<Vant::Entity> expected = {entities[0], entities[3], entities[2], entities[1]};
        EXPECT_EQ(creator.created, expected);
    }

    Vant::Entity bare = ecs.CreateEntity();
    Vant::Entity destroyed = entities[1];
    ecs.DestroyEntity(destroyed);
    Vant::Entity reused = ecs.CreateEntity(); // may take the destroyed index with a new generation
    ecs.AddComponentDefault(reused, id);
    Vant::Vector<Vant::Entity> pending = {destroyed, bare, entities[2]};
    LuaComponentTest::RecordingCreator creator;
    Vant::InitializePendingLuaObjects(world, pending, creator);
    const std::vector<Vant::Entity> expected = {entities[2]};
    EXPECT_EQ(creator.created, expected);
}
