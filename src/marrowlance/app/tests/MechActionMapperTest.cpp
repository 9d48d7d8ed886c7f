#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "marrowlance/app/MechActionMapper.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace MechActionMapperTest {

Vant::TypeRegistry& MechRecordsRegistry() {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Marrowlance::RegisterMechActionMapperType(registry);
    return registry;
}

TEST(ActionMapperRecords, EachIsFiledUnderItsNameWithItsBaseAndItsObjectOperations) {
    Vant::TypeRegistry& registry = MechRecordsRegistry();
    struct Row {
        const char* name;
        std::uint32_t hash;
        const char* base;
    };
    const Row rows[] = {
        {"ActionMap", 0xEF0F073Fu, nullptr},
        {"ActionMapper", 0xF221FEAEu, "ActionMap"},
        {"TwinStickShooterActionMapper", Vant::StringHash::CalcHash("TwinStickShooterActionMapper"), "ActionMapper"},
        {"MechActionMapper", Vant::StringHash::CalcHash("MechActionMapper"), "TwinStickShooterActionMapper"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Vant::Type* type = registry.FindTypeByName(row.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(static_cast<std::uint32_t>(type->GetHash()), row.hash);
        EXPECT_EQ(registry.FindType(type->GetHash()), type);
        if (row.base) {
            ASSERT_NE(type->GetBase(), nullptr);
            EXPECT_STREQ(type->GetBase()->GetName(), row.base);
        } else {
            EXPECT_EQ(type->GetBase(), nullptr);
        }
        EXPECT_NE(type->GetConstruct(), nullptr);
        EXPECT_NE(type->GetCopyConstruct(), nullptr);
        EXPECT_NE(type->GetDestroy(), nullptr);
    }
}

TEST(ActionMapperRecords, MechMapperBuiltAndCopiedThroughItsRecordKeepsBindingsInputsAndAimState) {
    const Vant::Type* type = MechRecordsRegistry().FindTypeByName("MechActionMapper");
    ASSERT_NE(type, nullptr);
    alignas(Marrowlance::MechActionMapper) unsigned char first[sizeof(Marrowlance::MechActionMapper)];
    alignas(Marrowlance::MechActionMapper) unsigned char second[sizeof(Marrowlance::MechActionMapper)];
    type->Construct(first);
    auto* mapper = std::launder(reinterpret_cast<Marrowlance::MechActionMapper*>(first));
    EXPECT_STREQ(mapper->GetTypeName(), "MechActionMapper");
    EXPECT_EQ(mapper->GetTypeHash(), type->GetHash());
    EXPECT_FALSE(mapper->IsBuildLocked());
    EXPECT_EQ(mapper->GetLastAimDirection().x, 0.0f);
    EXPECT_EQ(mapper->GetAimScreenPoint().y, 0.0f);
    // The twin-stick defaults come with it: W moves forward.
    const auto forward = mapper->key_to_action_map.find(87);
    ASSERT_NE(forward, mapper->key_to_action_map.end());
    EXPECT_EQ(forward->second.at(0).action_name, "_move_forward_backward_key");

    mapper->BindInput("dash", 32, 1.0f);
    mapper->SetBuildLocked(true);
    mapper->OnKey(32, true);
    mapper->ApplyInputs();
    type->CopyConstruct(second, first);
    auto* copy = std::launder(reinterpret_cast<Marrowlance::MechActionMapper*>(second));
    type->Destroy(first);

    EXPECT_STREQ(copy->GetTypeName(), "MechActionMapper");
    EXPECT_TRUE(copy->IsBuildLocked());
    EXPECT_EQ(copy->GetActionValue("dash"), 1.0f) << "the current values come along";
    // The held key's input record came along too: its release settles the copy's value.
    copy->StorePreviousValues();
    copy->OnKey(32, false);
    copy->ApplyInputs();
    EXPECT_EQ(copy->GetActionValue("dash"), 0.0f);
    EXPECT_TRUE(copy->IsActionChanged("dash"));
    type->Destroy(second);
}

} // namespace MechActionMapperTest
