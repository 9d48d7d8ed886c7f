#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>

#include "marrowlance/entity/tamskpoint/TamskPointComponent.h"
#include "marrowlance/entity/tamskpoint/TamskPointSystemDataComponent.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace TamskPointRecordsTest {

// Names past any inline buffer, so that a copy shows whose buffer holds them.
const char kPointName[] = "tamsk_point_north_of_the_headquarters_beyond_the_river";
const char kPointType[] = "main_portal_with_a_name_long_enough_to_live_on_the_heap";

struct ExpectedField {
    const char* name;
    const char* type;
};

void ExpectFields(const Vant::Type& type, std::initializer_list<ExpectedField> fields) {
    EXPECT_EQ(type.GetFields().size(), fields.size());
    for (const ExpectedField& e : fields) {
        SCOPED_TRACE(e.name);
        const Vant::Field* field = type.FindField(e.name);
        ASSERT_NE(field, nullptr);
        EXPECT_STREQ(field->GetType()->GetName(), e.type);
        EXPECT_EQ(field->GetFlags() & Vant::FieldFlags::NotSerialized, 0);
    }
}

TEST(TamskPointRecords, PointIsFiledWithItsFourFields) {
    Vant::TypeRegistry registry;
    Marrowlance::RegisterTamskPointComponentType(registry);
    Marrowlance::RegisterTamskPointComponentType(registry);
    const Vant::Type* type = registry.FindTypeByName("TamskPointComponent");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(Vant::ToUint(type->GetHash()), 0x3258FB4Au);
    ExpectFields(*type, {{"name", "String"}, {"type", "String"}, {"active", "bool"}, {"use_count", "int"}});
}

// Copies carry all four fields; a move leaves the source's texts empty.
TEST(TamskPointRecords, PointCopiesAndMovesThroughItsRecord) {
    Vant::TypeRegistry registry;
    Marrowlance::RegisterTamskPointComponentType(registry);
    const Vant::Type& type = *registry.FindTypeByName("TamskPointComponent");
    Marrowlance::TamskPointComponent source;
    source.name = kPointName;
    source.type = kPointType;
    source.use_count = 3;
    source.active = false;

    alignas(Marrowlance::TamskPointComponent) unsigned char copyBytes[sizeof(Marrowlance::TamskPointComponent)];
    type.CopyConstruct(copyBytes, &source);
    auto* copy = std::launder(reinterpret_cast<Marrowlance::TamskPointComponent*>(copyBytes));
    EXPECT_STREQ(copy->name.c_str(), kPointName);
    EXPECT_NE(copy->name.data(), source.name.data());
    EXPECT_STREQ(copy->type.c_str(), kPointType);
    EXPECT_EQ(copy->use_count, 3);
    EXPECT_FALSE(copy->active);

    alignas(Marrowlance::TamskPointComponent) unsigned char movedBytes[sizeof(Marrowlance::TamskPointComponent)];
    type.MoveConstruct(movedBytes, copy);
    auto* moved = std::launder(reinterpret_cast<Marrowlance::TamskPointComponent*>(movedBytes));
    EXPECT_STREQ(moved->name.c_str(), kPointName);
    EXPECT_STREQ(moved->type.c_str(), kPointType);
    EXPECT_EQ(moved->use_count, 3);
    EXPECT_FALSE(moved->active);
    EXPECT_TRUE(copy->name.empty());
    EXPECT_TRUE(copy->type.empty());
    type.Destroy(moved);
    type.Destroy(copy);
}

TEST(TamskPointRecords, SystemDataIsFiledWithTheMachinesAndTheFinishedList) {
    Vant::TypeRegistry registry;
    Marrowlance::RegisterTamskPointSystemDataComponentType(registry);
    Marrowlance::RegisterTamskPointSystemDataComponentType(registry);
    const Vant::Type* type = registry.FindTypeByName("TamskPointSystemDataComponent");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(Vant::ToUint(type->GetHash()), 0x8BB8C4DDu);
    ExpectFields(*type, {{"state_machines", "Vector_GameplayStateMachine"}, {"to_finish", "Vector_Entity"}});
}

} // namespace TamskPointRecordsTest
