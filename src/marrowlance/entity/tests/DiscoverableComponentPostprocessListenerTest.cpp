#include <gtest/gtest.h>

#include "marrowlance/entity/discoverable/DiscoverableComponentPostprocessListener.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/StringHash.h"

namespace DiscoverableComponentPostprocessListenerTest {

using Marrowlance::DiscoverableComponentPostprocessListener;
using Marrowlance::FamilyInfo;

std::uint32_t HashOf(const char* name) { return Vant::StringHash(Vant::UtfString(name)).GetHash(); }

FamilyInfo Family(const char* name, std::initializer_list<const char*> blueprints) {
    FamilyInfo family;
    family.name = name;
    Marrowlance::SubSpecies species;
    species.name = name;
    for (const char* blueprint : blueprints)
        species.blueprints.push_back(Vant::UtfString(blueprint));
    family.subspecies_vec.push_back(species);
    return family;
}

TEST(DiscoverableComponentPostprocessListener, OneInstanceFromTheSingletonFactory) {
    DiscoverableComponentPostprocessListener* first = DiscoverableComponentPostprocessListener::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DiscoverableComponentPostprocessListener::GetInstance(), first);
    EXPECT_EQ(Vant::GetSingletonRegistry()->GetOrCreate<DiscoverableComponentPostprocessListener>(), first);
}

TEST(DiscoverableComponentPostprocessListener, BlueprintsFindTheirLatestFamily) {
    DiscoverableComponentPostprocessListener listener;
    EXPECT_EQ(listener.FindFamily(HashOf("units/canoptrix")), nullptr);
    listener.AddFamily(HashOf("canoptrix"), Family("canoptrix", {"units/canoptrix", "units/canoptrix_alpha"}));
    listener.AddFamily(HashOf("arachnoid"), Family("arachnoid", {"units/arachnoid"}));
    ASSERT_NE(listener.FindFamily(HashOf("units/canoptrix_alpha")), nullptr);
    EXPECT_EQ(listener.FindFamily(HashOf("units/canoptrix_alpha"))->name, Vant::UtfString("canoptrix"));

    // A family filed again replaces the old record: blueprints it no longer lists are forgotten,
    // never left pointing at the freed record.
    listener.AddFamily(HashOf("canoptrix"), Family("canoptrix2", {"units/canoptrix"}));
    EXPECT_EQ(listener.GetFamilies().size(), 2u);
    EXPECT_EQ(listener.FindFamily(HashOf("units/canoptrix_alpha")), nullptr);
    ASSERT_NE(listener.FindFamily(HashOf("units/canoptrix")), nullptr);
    EXPECT_EQ(listener.FindFamily(HashOf("units/canoptrix"))->name, Vant::UtfString("canoptrix2"));
    EXPECT_EQ(listener.FindFamily(HashOf("units/arachnoid"))->name, Vant::UtfString("arachnoid"));

    listener.Clear();
    EXPECT_TRUE(listener.GetFamilies().empty());
    EXPECT_EQ(listener.FindFamily(HashOf("units/arachnoid")), nullptr);
}

} // namespace DiscoverableComponentPostprocessListenerTest
