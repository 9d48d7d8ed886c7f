#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/vant/entity/affector/Affector.h"
#include "engine/vant/entity/affector/AffectorComponent.h"
#include "engine/vant/entity/affector/AffectorLambda.h"
#include "engine/vant/entity/tests/CountingAffector.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace AffectorTest {

using AffectorTestSupport::CountingAffector;
using AffectorTestSupport::FileCountingAffector;

// A behaviour whose class was never filed with the registry.
class UnfiledAffector : public Vant::AffectorLambda {
public:
    VANT_SELF_AWARE_TYPE(UnfiledAffector)
};

const CountingAffector& Behaviour(const Vant::Affector& affector) {
    return *static_cast<const CountingAffector*>(affector.GetLambda());
}

// An affector keeps its own copy of the behaviour, of the dynamic class and with its values;
// copies of the affector and CloneLambda give further distinct copies.
TEST(Affector, BehaviourIsClonedByItsDynamicClass) {
    FileCountingAffector();
    CountingAffector prototype;
    prototype.finishAfter = 3;
    prototype.updates = 1;
    int owner = 0;
    Vant::Affector affector(&owner, prototype);
    ASSERT_NE(affector.GetLambda(), nullptr);
    EXPECT_NE(affector.GetLambda(), &prototype);
    EXPECT_STREQ(affector.GetLambda()->GetTypeName(), "CountingAffector");
    EXPECT_EQ(Behaviour(affector).finishAfter, 3);
    EXPECT_EQ(affector.GetOwner(), &owner);

    affector.SetFlag(0, true);
    affector.SetFlag(5, true);
    Vant::Affector copy(affector);
    EXPECT_NE(copy.GetLambda(), affector.GetLambda());
    EXPECT_EQ(copy.GetOwner(), &owner);
    EXPECT_TRUE(copy.GetFlag(0));
    EXPECT_TRUE(copy.GetFlag(5));

    copy.GetLambda()->SetCompleted();
    EXPECT_TRUE(copy.IsFinished());
    EXPECT_FALSE(affector.IsFinished());
    EXPECT_FALSE(prototype.completed);

    copy.Update(nullptr, Vant::Entity(), 0.5f);
    EXPECT_EQ(Behaviour(copy).updates, 2);
    EXPECT_EQ(Behaviour(affector).updates, 1);

    Vant::UniquePtr<Vant::AffectorLambda> clone = affector.CloneLambda();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), affector.GetLambda());
    EXPECT_EQ(static_cast<CountingAffector*>(clone.get())->finishAfter, 3);
}

// Bits are set and cleared one at a time; a bit past 7 throws and changes nothing.
TEST(Affector, FlagBits) {
    FileCountingAffector();
    Vant::Affector affector(nullptr, CountingAffector());
    struct Step {
        std::size_t bit;
        bool on;
        unsigned expected; // bits 0..7 afterwards
    };
    for (const Step& step : {Step{0, true, 0x01}, Step{3, true, 0x09}, Step{7, true, 0x89}, Step{0, false, 0x88},
                             Step{3, false, 0x80}, Step{7, false, 0x00}}) {
        affector.SetFlag(step.bit, step.on);
        for (std::size_t bit = 0; bit < 8; ++bit)
            EXPECT_EQ(affector.GetFlag(bit), ((step.expected >> bit) & 1u) != 0) << step.bit << " bit " << bit;
    }
    affector.SetFlag(2, true);
    for (std::size_t bad : {std::size_t{8}, std::size_t{64}}) {
        try {
            affector.SetFlag(bad, false);
            ADD_FAILURE() << "bit " << bad << " was accepted";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid bitset position");
        }
        EXPECT_THROW((void)affector.GetFlag(bad), std::out_of_range);
    }
    EXPECT_TRUE(affector.GetFlag(2));
}

// The component updates every affector, then drops the finished ones that carry bit 0, keeping
// the order of the rest; one that finishes in this frame's update goes in this frame.
TEST(AffectorComponent, FinishedAffectorsWithBitZeroAreRemoved) {
    FileCountingAffector();
    Vant::AffectorComponent component;
    const struct {
        int finishAfter;
        bool removeWhenFinished;
    } setups[] = {{1, true}, {1, false}, {3, true}, {2, true}};
    for (const auto& setup : setups) {
        CountingAffector prototype;
        prototype.finishAfter = setup.finishAfter;
        Vant::Affector& added = component.AddAffector(prototype);
        EXPECT_EQ(added.GetOwner(), &component);
        added.SetFlag(0, setup.removeWhenFinished);
    }
    auto finishAfters = [&component] {
        std::vector<int> kept;
        for (const Vant::Affector& affector : component.affectors)
            kept.push_back(Behaviour(affector).finishAfter);
        return kept;
    };
    component.Update(nullptr, Vant::Entity(), 0.1f);
    EXPECT_EQ(finishAfters(), (std::vector<int>{1, 3, 2}));
    component.Update(nullptr, Vant::Entity(), 0.1f);
    EXPECT_EQ(finishAfters(), (std::vector<int>{1, 3}));
    // The finished one without bit 0 stays and is still updated.
    EXPECT_EQ(Behaviour(component.affectors[0]).updates, 2);
    component.Update(nullptr, Vant::Entity(), 0.1f);
    EXPECT_EQ(finishAfters(), (std::vector<int>{1}));
    EXPECT_EQ(Behaviour(component.affectors[0]).updates, 3);
}

// A behaviour whose class has no record cannot be copied: the affector holds none, does nothing
// and counts as finished, so the component drops it.
TEST(Affector, UnfiledBehaviourIsNotCopied) {
    Vant::AffectorComponent component;
    Vant::Affector& added = component.AddAffector(UnfiledAffector());
    EXPECT_EQ(added.GetLambda(), nullptr);
    EXPECT_EQ(added.CloneLambda(), nullptr);
    EXPECT_TRUE(added.IsFinished());
    added.SetFlag(0, true);
    component.Update(nullptr, Vant::Entity(), 0.1f);
    EXPECT_TRUE(component.affectors.empty());
}

TEST(Affector, ReflectedRecords) {
    Vant::TypeRegistry registry;
    Vant::RegisterAffectorTypes(registry);
    const Vant::Type* lambda = registry.FindType(Vant::TypeHash(0xB0CEEAEAu));
    ASSERT_NE(lambda, nullptr);
    EXPECT_STREQ(lambda->GetName(), "AffectorLambda");
    EXPECT_NE(lambda->FindField("completed"), nullptr);
    const Vant::Type* affector = registry.FindType(Vant::TypeHash(0xF6DA1EE5u));
    ASSERT_NE(affector, nullptr);
    EXPECT_STREQ(affector->GetName(), "Affector");
    const Vant::Field* owned = affector->FindField("lambda");
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->GetType(), lambda);
    EXPECT_EQ(owned->GetPointerKind(), Vant::PointerKind::Unique);
}

// There is no affector without a behaviour: constructing one through its record stops the program.
TEST(AffectorDeathTest, ReflectedConstructionIsFatal) {
    Vant::TypeRegistry registry;
    Vant::RegisterAffectorTypes(registry);
    const Vant::Type* affector = registry.FindTypeByName("Affector");
    ASSERT_NE(affector, nullptr);
    alignas(16) unsigned char storage[sizeof(Vant::Affector)];
    EXPECT_DEATH(affector->Construct(storage), "ERROR:  type: `Affector` is not DEFAULT constructible");
}

} // namespace AffectorTest
