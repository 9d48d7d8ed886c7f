#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "marrowlance/entity/tamskpoint/TamskTeleportStates.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace TamskTeleportStatesTest {

// The records of the teleport states, filed into the process registry the way start-up does.
Vant::TypeRegistry& FiledRegistry() {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    const Vant::TypeHash hashes[] = {Vant::TypeHashOf<Marrowlance::TamskTeleportStateAppear>(),
                                     Vant::TypeHashOf<Marrowlance::TamskTeleportStateDisappear>(),
                                     Vant::TypeHashOf<Marrowlance::TamskTeleportStateWait>()};
    for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries()) {
        for (Vant::TypeHash hash : hashes) {
            if (entry.hash == hash && entry.function)
                entry.function(registry);
        }
    }
    return registry;
}

template <class S> S* Add(Vant::GameplayStateMachine& machine, const char* name) {
    machine.AddState(Vant::MakeUnique<S>(Vant::GetAllocatorCore(), Vant::UtfStringView(name)));
    return dynamic_cast<S*>(machine.GetState(name));
}

} // namespace TamskTeleportStatesTest

TEST(TamskTeleportStates, StatesLearnTheirWorldAndOwnerFromTheMachine) {
    auto* world = reinterpret_cast<Vant::World*>(std::uintptr_t{0x4000});
    Vant::GameplayStateMachine machine(world, Vant::Entity(21u));
    auto* wait = TamskTeleportStatesTest::Add<Marrowlance::TamskTeleportStateWait>(machine, "Wait");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->GetWorld(), world);
    EXPECT_EQ(wait->GetOwner(), Vant::Entity(21u));

    const Marrowlance::TamskTeleportStateWait alone(Vant::UtfStringView("Wait"));
    EXPECT_EQ(alone.GetWorld(), nullptr);
    EXPECT_FALSE(alone.GetOwner().IsValid());
    EXPECT_EQ(alone.GetId(), Vant::StringHash("Wait").GetHash());

    const Marrowlance::TamskTeleportIdle idle;
    EXPECT_STREQ(idle.GetTypeName(), "GameplayState");
    EXPECT_STREQ(alone.GetTypeName(), "TamskTeleportStateWait");
}

TEST(TamskTeleportStates, RecordsHaveTheGameplayBaseAndTheirFields) {
    Vant::TypeRegistry& registry = TamskTeleportStatesTest::FiledRegistry();
    struct Row {
        const Vant::Type* type;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    const Row rows[] = {
        {registry.GetType<Marrowlance::TamskTeleportStateAppear>(),
         {{"target", "Entity"},
          {"length", "float"},
          {"current_time", "float"},
          {"end_dissolve", "float"},
          {"children", "Vector_Entity"}}},
        {registry.GetType<Marrowlance::TamskTeleportStateDisappear>(),
         {{"length", "float"}, {"current_time", "float"}, {"start_dissolve", "float"}, {"children", "Vector_Entity"}}},
        {registry.GetType<Marrowlance::TamskTeleportStateWait>(),
         {{"target", "Vector3"}, {"length", "float"}, {"current_time", "float"}, {"teleported", "bool"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type->GetName());
        ASSERT_NE(row.type->GetBase(), nullptr);
        EXPECT_STREQ(row.type->GetBase()->GetName(), "GameplayState");
        for (const auto& [name, typeName] : row.fields) {
            const Vant::Field* field = row.type->FindField(name.c_str());
            ASSERT_NE(field, nullptr) << name;
            EXPECT_EQ(std::string(field->GetType()->GetName()), typeName) << name;
            EXPECT_EQ(field->GetFlags() & Vant::FieldFlags::NotSerialized, 0) << name;
        }
        const Vant::Field* machine = row.type->FindField("state_machine");
        ASSERT_NE(machine, nullptr);
        EXPECT_NE(machine->GetFlags() & Vant::FieldFlags::NotSerialized, 0);
        EXPECT_EQ(row.type->GetFields().size(), row.fields.size() + 1);
    }
    // A second run adds nothing.
    for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries()) {
        if (entry.hash == Vant::TypeHashOf<Marrowlance::TamskTeleportStateWait>())
            entry.function(registry);
    }
    EXPECT_EQ(registry.GetType<Marrowlance::TamskTeleportStateWait>()->GetFields().size(), 5u);
}

// A copied machine clones each teleport state by its record, with every value, and the copies link to
// no machine until given one.
TEST(TamskTeleportStates, CopyingAMachineKeepsEveryTeleportValue) {
    TamskTeleportStatesTest::FiledRegistry();
    auto* world = reinterpret_cast<Vant::World*>(std::uintptr_t{0x5000});
    Vant::GameplayStateMachine machine(world, Vant::Entity(4u));
    auto* appear = TamskTeleportStatesTest::Add<Marrowlance::TamskTeleportStateAppear>(machine, "Appear");
    auto* disappear = TamskTeleportStatesTest::Add<Marrowlance::TamskTeleportStateDisappear>(machine, "Disappear");
    auto* wait = TamskTeleportStatesTest::Add<Marrowlance::TamskTeleportStateWait>(machine, "Wait");
    TamskTeleportStatesTest::Add<Marrowlance::TamskTeleportIdle>(machine, "Idle");
    ASSERT_TRUE(appear && disappear && wait);
    appear->target = Vant::Entity(77u);
    appear->length = 1.5f;
    appear->current_time = 0.25f;
    appear->end_dissolve = 0.9f;
    appear->children.push_back(Vant::Entity(5u));
    appear->children.push_back(Vant::Entity(6u));
    appear->state_machine = &machine;
    disappear->start_dissolve = 0.1f;
    disappear->length = 2.0f;
    disappear->children.push_back(Vant::Entity(8u));
    disappear->state_machine = &machine;
    wait->target = Vant::Math::Vector3(1.0f, -2.0f, 3.5f);
    wait->length = 0.5f;
    wait->current_time = 0.125f;
    wait->teleported = true;
    wait->state_machine = &machine;

    const Vant::GameplayStateMachine copy(machine);
    auto* appearCopy = dynamic_cast<Marrowlance::TamskTeleportStateAppear*>(copy.GetState("Appear"));
    auto* disappearCopy = dynamic_cast<Marrowlance::TamskTeleportStateDisappear*>(copy.GetState("Disappear"));
    auto* waitCopy = dynamic_cast<Marrowlance::TamskTeleportStateWait*>(copy.GetState("Wait"));
    ASSERT_TRUE(appearCopy && disappearCopy && waitCopy);
    EXPECT_NE(appearCopy, appear);
    EXPECT_EQ(appearCopy->target, Vant::Entity(77u));
    EXPECT_EQ(appearCopy->length, 1.5f);
    EXPECT_EQ(appearCopy->current_time, 0.25f);
    EXPECT_EQ(appearCopy->end_dissolve, 0.9f);
    ASSERT_EQ(appearCopy->children.size(), 2u);
    EXPECT_EQ(appearCopy->children[1], Vant::Entity(6u));
    EXPECT_NE(appearCopy->children.data(), appear->children.data());
    EXPECT_EQ(disappearCopy->start_dissolve, 0.1f);
    EXPECT_EQ(disappearCopy->length, 2.0f);
    ASSERT_EQ(disappearCopy->children.size(), 1u);
    EXPECT_EQ(waitCopy->target.y, -2.0f);
    EXPECT_EQ(waitCopy->target.z, 3.5f);
    EXPECT_EQ(waitCopy->current_time, 0.125f);
    EXPECT_TRUE(waitCopy->teleported);
    EXPECT_EQ(waitCopy->GetOwner(), Vant::Entity(4u));
    EXPECT_EQ(waitCopy->GetWorld(), world);
    EXPECT_EQ(appearCopy->state_machine.Get(), nullptr);
    EXPECT_EQ(waitCopy->state_machine.Get(), nullptr);
    EXPECT_EQ(wait->state_machine.Get(), &machine);
    EXPECT_NE(copy.GetState("Idle"), nullptr);
}
