#include <gtest/gtest.h>

#include <cstdint>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/World.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/player/PlanetComponent.h"
#include "marrowlance/entity/player/PlayerStorageComponent.h"
#include "marrowlance/entity/turret/TowerComponent.h"
#include "marrowlance/entity/weapon/MeleeWeaponComponent.h"
#include "vuz/vant/base/Allocator.h"

namespace GameComponentRelocationTest {

using Vant::Entity;

std::int32_t IdOf(Vant::World& world, Vant::TypeHash hash) {
    return world.GetEcs().FindComponentManager(hash)->GetComponentId();
}

// The game's types whose move copies them: a row move must end the copy left behind, or what it
// owns stays alive (a blueprint reference here; the leak checker reports the strings and maps).
struct GameRelocationWorld {
    Vant::World world;
    Vant::SharedPtr<Vant::EntityBlueprint> blueprint =
        Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore());
    std::int32_t melee = -1, planet = -1, storage = -1, tower = -1;

    GameRelocationWorld() {
        world.RegisterComponentManager<Marrowlance::MeleeWeaponComponent>(nullptr);
        world.RegisterComponentManager<Marrowlance::PlanetComponent>(nullptr);
        world.RegisterComponentManager<Marrowlance::PlayerStorageComponent>(nullptr);
        world.RegisterComponentManager<Marrowlance::TowerComponent>(nullptr);
        melee = IdOf(world, Vant::TypeHashOf<Marrowlance::MeleeWeaponComponent>());
        planet = IdOf(world, Vant::TypeHashOf<Marrowlance::PlanetComponent>());
        storage = IdOf(world, Vant::TypeHashOf<Marrowlance::PlayerStorageComponent>());
        tower = IdOf(world, Vant::TypeHashOf<Marrowlance::TowerComponent>());
    }

    Entity Armed(const char* attachment) {
        Vant::Ecs& ecs = world.GetEcs();
        const Entity e = world.CreateEntity();
        auto* weapon = static_cast<Marrowlance::MeleeWeaponComponent*>(ecs.AddComponentDefault(e, melee));
        weapon->blueprint = blueprint;
        weapon->damage_request_vec.push_back({Vant::IdString("slash"), e});
        auto* globe = static_cast<Marrowlance::PlanetComponent*>(ecs.AddComponentDefault(e, planet));
        globe->attachements.push_back(Vant::UtfString(attachment));
        globe->att = Vant::UtfString("a name longer than any inline buffer of a string");
        auto* stored = static_cast<Marrowlance::PlayerStorageComponent*>(ecs.AddComponentDefault(e, storage));
        stored->entity_templates[e][e] = Vant::EntityTemplate();
        return e;
    }
    const Marrowlance::PlanetComponent* PlanetOf(Entity e) {
        return static_cast<const Marrowlance::PlanetComponent*>(
            world.GetEcs().GetComponent(e, planet, Vant::ComponentAccess::Read));
    }
};

TEST(GameComponentRelocation, RowMovesLeaveOneOwnerOfWhatTheComponentsHold) {
    GameRelocationWorld s;
    const Entity first = s.Armed("first");
    const Entity second = s.Armed("second");
    EXPECT_EQ(s.blueprint.use_count(), 3) << "ours and one per weapon";

    // Into another group, and the hole it leaves filled by the last row.
    s.world.GetEcs().AddComponentDefault(first, s.tower);
    EXPECT_EQ(s.blueprint.use_count(), 3);
    ASSERT_EQ(s.PlanetOf(first)->attachements.size(), 1u);
    EXPECT_EQ(s.PlanetOf(first)->attachements[0], Vant::UtfString("first"));
    EXPECT_EQ(s.PlanetOf(second)->attachements[0], Vant::UtfString("second"));

    // Back out of the tower group, and a destruction that moves the last row into a hole.
    EXPECT_TRUE(s.world.GetEcs().RemoveComponent(first, s.tower));
    const Entity third = s.Armed("third");
    s.world.DestroyEntity(second);
    EXPECT_EQ(s.blueprint.use_count(), 3);
    EXPECT_EQ(s.PlanetOf(third)->attachements[0], Vant::UtfString("third"));

    s.world.DestroyEntity(first);
    s.world.DestroyEntity(third);
    EXPECT_EQ(s.blueprint.use_count(), 1);
}

} // namespace GameComponentRelocationTest
