#include <gtest/gtest.h>

#include "engine/vant/entity/affector/Affector.h"
#include "marrowlance/entity/resource/ResourceBlinkAffector.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace ResourceBlinkAffectorTest {

// The record sits on the affector behaviour's and names each field where the object keeps it: the
// order in memory (time, power, quantity, timer) differs from the order of registration.
TEST(ResourceBlinkAffector, RecordFieldsFindTheirMembers) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Marrowlance::RegisterResourceBlinkAffectorType(registry);
    const Vant::Type* type = registry.GetType<Marrowlance::ResourceBlinkAffector>();
    ASSERT_NE(type->GetBase(), nullptr);
    EXPECT_EQ(type->GetBase(), registry.GetType<Vant::AffectorLambda>());

    Marrowlance::ResourceBlinkAffector blink;
    blink.time = 1.5f;
    blink.power = 2.5f;
    blink.quantity = 7;
    blink.timer = 0.25f;
    const char* base = reinterpret_cast<const char*>(&blink);
    struct Case {
        const char* name;
        const void* member;
    };
    const Case cases[] = {
        {"power", &blink.power}, {"time", &blink.time}, {"quantity", &blink.quantity}, {"timer", &blink.timer}};
    for (const Case& c : cases) {
        const Vant::Field* field = type->FindField(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(base + field->GetOffset(), c.member) << c.name;
    }
    EXPECT_LT(type->FindField("time")->GetOffset(), type->FindField("power")->GetOffset());
    EXPECT_LT(type->FindField("quantity")->GetOffset(), type->FindField("timer")->GetOffset());
}

// A copy made through the record is a blink again, with every value and the done flag.
TEST(ResourceBlinkAffector, CloneKeepsClassAndState) {
    Marrowlance::RegisterResourceBlinkAffectorType(*Vant::TypeRegistry::GetInstance());
    Marrowlance::ResourceBlinkAffector blink;
    blink.time = 1.5f;
    blink.power = 2.5f;
    blink.quantity = 65535;
    blink.timer = 0.25f;
    blink.SetCompleted();
    Vant::UniquePtr<Vant::AffectorLambda> clone = Vant::CloneAffectorLambda(blink);
    ASSERT_NE(clone, nullptr);
    auto* copy = dynamic_cast<Marrowlance::ResourceBlinkAffector*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->time, 1.5f);
    EXPECT_EQ(copy->power, 2.5f);
    EXPECT_EQ(copy->quantity, 65535);
    EXPECT_EQ(copy->timer, 0.25f);
    EXPECT_TRUE(copy->IsFinished());
}

} // namespace ResourceBlinkAffectorTest
