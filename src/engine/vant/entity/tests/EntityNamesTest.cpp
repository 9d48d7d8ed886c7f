#include <gtest/gtest.h>

#include <algorithm>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/lifetime/IdComponent.h"
#include "engine/vant/entity/lifetime/IdSystem.h"
#include "vuz/vant/base/StringHash.h"

namespace EntityNamesTest {

using Vant::Entity;
using Vant::IdComponent;
using Vant::StringHash;
using Vant::UtfString;

struct NamedWorld {
    NamedWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        world.CreateSystem<Vant::IdSystem>();
    }
    Entity Named(const char* name, const char* group = "") {
        const Entity e = world.CreateEntity();
        world.AddComponent<IdComponent>(e, IdComponent(UtfString(name), UtfString(group)));
        return e;
    }
    const IdComponent& Id(Entity e) { return *world.GetComponent<IdComponent>(e); }

    Vant::World world;
};

TEST(IdComponent, HashesTakeBytesAboveAsciiAsNegative) {
    // "é" is 0xC3 0xA9: both bytes sign-extended before the exclusive or.
    std::uint32_t expected = 0x811C9DC5u;
    for (int byte : {-61, -87})
        expected = (expected ^ static_cast<std::uint32_t>(byte)) * 16777619u;
    const IdComponent named(UtfString("\xC3\xA9"));
    EXPECT_EQ(named.nameHash.GetHash(), expected);
    EXPECT_EQ(named.nameHash, StringHash("\xC3\xA9"));
    EXPECT_EQ(named.groupHash.GetHash(), 0u);
    const IdComponent grouped(UtfString("a"), UtfString(""));
    EXPECT_EQ(grouped.groupHash.GetHash(), 0x811C9DC5u);
    const IdComponent none;
    EXPECT_EQ(none.nameHash.GetHash(), 0u);
}

// The create observer replaces whatever hashes a component arrives with by those of its texts.
TEST(IdSystem, CreationSetsTheHashesFromTheTexts) {
    NamedWorld w;
    const Entity alone = w.world.CreateEntity();
    w.world.AddComponent<IdComponent>(alone, IdComponent(UtfString("scout")));
    EXPECT_EQ(w.Id(alone).nameHash, StringHash("scout"));
    EXPECT_EQ(w.Id(alone).groupHash.GetHash(), 0x811C9DC5u);

    Vant::EntityTemplate source;
    IdComponent* stale = source.AddComponentAndUnremove<IdComponent>();
    stale->name = UtfString("gate");
    stale->nameHash = StringHash(0x1234u);
    const Entity spawned = w.world.CreateEntity();
    w.world.ApplyTemplate(spawned, source, Vant::ComponentMask::Full(), false);
    EXPECT_EQ(w.Id(spawned).nameHash, StringHash("gate"));
}

TEST(IdSystem, LookupsByNameAndGroup) {
    NamedWorld w;
    // Made before the observer ran (hash still 0): the empty name does not find it.
    const Entity raw = w.Named("");
    w.world.GetComponentForWrite<IdComponent>(raw)->nameHash = StringHash();
    const Entity first = w.Named("twin", "squad");
    const Entity second = w.Named("twin", "squad");
    const Entity other = w.Named("solo", "guards");
    const Entity unnamed = w.Named("", "squad");

    EXPECT_EQ(Vant::FindEntityByName(w.world, "twin"), first);
    EXPECT_EQ(Vant::FindEntityByName(w.world, "solo"), other);
    EXPECT_EQ(Vant::FindEntityByName(w.world, ""), unnamed);
    EXPECT_FALSE(Vant::FindEntityByName(w.world, "nobody").IsValid());
    w.world.DestroyEntity(first);
    EXPECT_EQ(Vant::FindEntityByName(w.world, "twin"), second);

    Vant::Vector<Entity> members{other};
    Vant::FindEntitiesByGroup(w.world, members, "squad");
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0], other);
    std::sort(members.begin() + 1, members.end(), [](Entity a, Entity b) { return a.GetIndex() < b.GetIndex(); });
    EXPECT_EQ(members[1], second);
    EXPECT_EQ(members[2], unnamed);
    members.clear();
    Vant::FindEntitiesByGroup(w.world, members, "nobody");
    EXPECT_TRUE(members.empty());
}

} // namespace EntityNamesTest
