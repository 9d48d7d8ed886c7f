#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/component/IsVisibleComponent.h"
#include "engine/vant/entity/graphics/MeshComponent.h"
#include "engine/vant/entity/graphics/MeshComponentManager.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/component/DamageHighlight.h"
#include "gameplay/vant/entity/component/HealthComponent.h"
#include "gameplay/vant/entity/component/HighlightComponent.h"
#include "gameplay/vant/entity/component/HighlightSystem.h"
#include "gameplay/vant/entity/lua/LuaScriptSettings.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace HighlightSystemTest {

// Known to the highlight by name only; the game's own records live above this library.
struct VegetationComponent {
    int unused = 0;
};
struct TreeComponent {
    int unused = 0;
};

using Vant::Entity;

constexpr Vant::StringHash kHighlightKey(Vant::kDamageHighlightVariantKey);

// A world with the highlight system; entities are hit once, at full strength.
struct HighlightWorld {
    HighlightWorld() { system = world.CreateSystem<Vant::HighlightSystem>(); }

    // A mesh with two sub-meshes, health 100 of 100, one fresh hit.
    Entity Hit(bool visible) {
        const Entity e = world.CreateEntity();
        Vant::HighlightComponent highlight;
        highlight.hits.push_back(0.0f);
        highlight.flash_time = 1.0f;
        highlight.last_damage = 5.0f;
        highlight.factor = 1.0f;
        world.AddComponent<Vant::HighlightComponent>(e, highlight);
        world.AddComponent<Vant::HealthComponent>(e, Vant::HealthComponent(100.0f));
        Vant::MeshComponent mesh;
        mesh.SetSubMeshMaterial(0, Vant::IdString("rock"));
        mesh.SetSubMeshMaterial(1, Vant::IdString("moss"));
        world.AddComponent<Vant::MeshComponent>(e, mesh);
        if (visible)
            world.AddComponent<Vant::IsVisibleComponent>(e, Vant::IsVisibleComponent{});
        return e;
    }
    const Vant::MeshComponent& Mesh(Entity e) { return *world.GetComponent<Vant::MeshComponent>(e); }
    void Step(float dt) {
        system->PreUpdate();
        system->Update(dt);
    }

    Vant::World world;
    Vant::HighlightSystem* system = nullptr;
};

Vant::ComponentManagerBase* ManagerOf(Vant::World& world, Vant::TypeHash type) {
    return world.GetEcs().FindComponentManager(type);
}

} // namespace HighlightSystemTest

TEST(HighlightSystem, NameAndHash) {
    HighlightSystemTest::HighlightWorld w;
    EXPECT_STREQ(w.system->GetTypeName(), "HighlightSystem");
    EXPECT_EQ(w.system->GetTypeHash(), Vant::TypeHash(0xF255B466u));
    EXPECT_STREQ(w.system->GetTaskName(), "HighlightSystem");
}

// A world that had none of the five gets a manager for each, the mesh's own kind among them, and the
// masks name exactly what the step reads and writes.
TEST(HighlightSystem, InitGivesAnEmptyWorldEveryManagerAndTheMasks) {
    HighlightSystemTest::HighlightWorld w;
    Vant::World& world = w.world;
    for (Vant::TypeHash type : {Vant::TypeHashOf<Vant::HighlightComponent>(), Vant::TypeHashOf<Vant::MeshComponent>(),
                                Vant::TypeHashOf<Vant::SkeletonComponent>(), Vant::TypeHashOf<Vant::HealthComponent>(),
                                Vant::TypeHashOf<Vant::IsVisibleComponent>()})
        EXPECT_NE(HighlightSystemTest::ManagerOf(world, type), nullptr) << static_cast<std::uint32_t>(type);
    EXPECT_NE(dynamic_cast<Vant::MeshComponentManager*>(
                  HighlightSystemTest::ManagerOf(world, Vant::TypeHashOf<Vant::MeshComponent>())),
              nullptr);
    EXPECT_EQ(w.system->GetWriteMask(),
              (world.MakeSignature<Vant::HighlightComponent, Vant::MeshComponent, Vant::SkeletonComponent>()));
    EXPECT_EQ(w.system->GetReadMask(), (world.MakeSignature<Vant::HealthComponent, Vant::IsVisibleComponent>()));
    // Nothing to visit yet.
    w.Step(0.1f);
}

// Materials that cannot be found leave nothing to queue; the set-up goes on all the same.
TEST(HighlightSystem, MissingMaterialsDoNotStopInit) {
    Vant::ResourceManager resources;
    Vant::ResourceManager* previous = Vant::ResourceManager::GetInstance();
    Vant::ResourceManager::SetInstance(&resources);
    HighlightSystemTest::HighlightWorld w;
    Vant::ResourceManager::SetInstance(previous);
    EXPECT_NE(HighlightSystemTest::ManagerOf(w.world, Vant::TypeHashOf<Vant::IsVisibleComponent>()), nullptr);
    EXPECT_EQ(w.system->GetReadMask(), (w.world.MakeSignature<Vant::HealthComponent, Vant::IsVisibleComponent>()));
}

// Managers the world already had stay in place, and a second set-up makes none.
TEST(HighlightSystem, ManagersAWorldHasAreKept) {
    Vant::World world;
    world.CreateComponentManager<Vant::IsVisibleComponent>();
    world.RegisterComponentManager<Vant::HealthComponent>(Vant::ComponentManagerBase::Create());
    Vant::RequireMeshComponentManager(world);
    Vant::ComponentManagerBase* visible =
        HighlightSystemTest::ManagerOf(world, Vant::TypeHashOf<Vant::IsVisibleComponent>());
    Vant::ComponentManagerBase* health =
        HighlightSystemTest::ManagerOf(world, Vant::TypeHashOf<Vant::HealthComponent>());
    Vant::ComponentManagerBase* mesh = HighlightSystemTest::ManagerOf(world, Vant::TypeHashOf<Vant::MeshComponent>());
    Vant::HighlightSystem* system = world.CreateSystem<Vant::HighlightSystem>();
    EXPECT_EQ(HighlightSystemTest::ManagerOf(world, Vant::TypeHashOf<Vant::IsVisibleComponent>()), visible);
    EXPECT_EQ(HighlightSystemTest::ManagerOf(world, Vant::TypeHashOf<Vant::HealthComponent>()), health);
    EXPECT_EQ(HighlightSystemTest::ManagerOf(world, Vant::TypeHashOf<Vant::MeshComponent>()), mesh);

    const std::uint32_t ids = world.GetEcs().GetComponentIdRegistry().GetNextId();
    Vant::ComponentManagerBase* skeleton =
        HighlightSystemTest::ManagerOf(world, Vant::TypeHashOf<Vant::SkeletonComponent>());
    system->RegisterComponentManagers(world);
    EXPECT_EQ(world.GetEcs().GetComponentIdRegistry().GetNextId(), ids);
    EXPECT_EQ(HighlightSystemTest::ManagerOf(world, Vant::TypeHashOf<Vant::SkeletonComponent>()), skeleton);
    EXPECT_EQ(system->GetWriteMask(),
              (world.MakeSignature<Vant::HighlightComponent, Vant::MeshComponent, Vant::SkeletonComponent>()));
}

// Only visible entities flash: the layer goes on every sub-mesh under the highlight key with the
// four parameters, and the mesh is marked changed.
TEST(HighlightSystem, UpdateLaysTheHighlightOnVisibleEntitiesOnly) {
    HighlightSystemTest::HighlightWorld w;
    const Vant::Entity seen = w.Hit(true);
    const Vant::Entity hidden = w.Hit(false);
    w.world.GetComponentForWrite<Vant::MeshComponent>(seen)->Update();
    w.Step(0.0f);

    const Vant::MeshComponent& mesh = w.Mesh(seen);
    EXPECT_TRUE(mesh.IsChanged());
    EXPECT_TRUE(mesh.HasMaterial(HighlightSystemTest::kHighlightKey));
    for (std::uint64_t sub : {0u, 1u})
        EXPECT_EQ(mesh.GetSubMeshMaterial(sub, HighlightSystemTest::kHighlightKey).GetHash(),
                  Vant::ScriptNames::kHighlightDamage.GetHash());
    EXPECT_EQ(mesh.GetSubMeshMaterial(0).GetHash(), Vant::IdString("rock").GetHash());
    float blend2[4] = {};
    std::uint32_t count = 0;
    ASSERT_TRUE(mesh.GetCustomParameter(Vant::ScriptNames::kBlendColor2, blend2, 4, &count));
    EXPECT_EQ(count, 4u);
    EXPECT_FLOAT_EQ(blend2[3], 3.5f);
    for (Vant::StringHash name :
         {Vant::ScriptNames::kFresnelPower, Vant::ScriptNames::kFresnelScale, Vant::ScriptNames::kBlendColor1})
        EXPECT_TRUE(mesh.GetCustomParameter(name, blend2, 4, &count)) << name.GetHash();

    const Vant::MeshComponent& untouched = w.Mesh(hidden);
    EXPECT_FALSE(untouched.HasMaterial(HighlightSystemTest::kHighlightKey));
    EXPECT_TRUE(untouched.GetCustomParameters().IsEmpty());
    EXPECT_EQ(w.world.GetComponent<Vant::HighlightComponent>(hidden)->hits.size(), 1u);

    // The hit fades out; the update after the last one takes the layer and the parameters off.
    w.Step(1.0f);
    EXPECT_TRUE(w.Mesh(seen).HasMaterial(HighlightSystemTest::kHighlightKey));
    w.Step(0.1f);
    EXPECT_FALSE(w.Mesh(seen).HasMaterial(HighlightSystemTest::kHighlightKey));
    EXPECT_TRUE(w.Mesh(seen).GetCustomParameters().IsEmpty());
    EXPECT_EQ(w.Mesh(seen).GetSubMeshMaterial(1).GetHash(), Vant::IdString("moss").GetHash());
}

// The material follows the entity's other components, the first match winning.
TEST(HighlightSystem, MaterialFollowsVegetationTreeAndSkeleton) {
    struct Row {
        const char* name;
        bool vegetation, tree;
        int bones;
        Vant::StringHash material;
    };
    const Row rows[] = {
        {"plain", false, false, -1, Vant::ScriptNames::kHighlightDamage},
        {"tree and vegetation", true, true, 3, Vant::ScriptNames::kHighlightDamageVegetation},
        {"tree", false, true, 3, Vant::ScriptNames::kHighlightDamageVegetationTree},
        {"skinned", false, false, 2, Vant::ScriptNames::kHighlightDamageSkinned},
        {"one bone", false, false, 1, Vant::ScriptNames::kHighlightDamage},
        {"skeleton without bones", false, false, 0, Vant::ScriptNames::kHighlightDamage},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HighlightSystemTest::HighlightWorld w;
        w.world.RegisterComponentManager<HighlightSystemTest::VegetationComponent>(
            Vant::ComponentManagerBase::Create());
        w.world.RegisterComponentManager<HighlightSystemTest::TreeComponent>(Vant::ComponentManagerBase::Create());
        const Vant::Entity e = w.Hit(true);
        if (row.vegetation)
            w.world.AddComponent<HighlightSystemTest::VegetationComponent>(e,
                                                                           HighlightSystemTest::VegetationComponent{});
        if (row.tree)
            w.world.AddComponent<HighlightSystemTest::TreeComponent>(e, HighlightSystemTest::TreeComponent{});
        if (row.bones >= 0) {
            Vant::SkeletonComponent skeleton;
            skeleton.bones.resize(static_cast<std::size_t>(row.bones));
            w.world.AddComponent<Vant::SkeletonComponent>(e, skeleton);
        }
        w.Step(0.0f);
        EXPECT_EQ(w.Mesh(e).GetSubMeshMaterial(0, HighlightSystemTest::kHighlightKey).GetHash(),
                  row.material.GetHash());
    }
}

// The step writes the highlight and the mesh: their columns carry the new stamp, health does not.
// Without a matching entity nothing is stamped.
TEST(HighlightSystem, UpdateStampsTheColumnsItWrites) {
    HighlightSystemTest::HighlightWorld w;
    w.Hit(false);
    std::uint32_t before = w.world.GetEcs().GetChangeVersion();
    w.Step(0.0f);
    int meshes = 0;
    w.world.ForEachChanged<Vant::EcsFilter<Vant::MeshComponent>, const Vant::MeshComponent>(
        before, [&meshes](Vant::Entity, const Vant::MeshComponent&) { ++meshes; });
    EXPECT_EQ(meshes, 0);

    const Vant::Entity e = w.Hit(true);
    before = w.world.GetEcs().GetChangeVersion();
    w.Step(0.0f);
    std::vector<Vant::Entity> written;
    w.world.ForEachChanged<Vant::EcsFilter<Vant::MeshComponent, Vant::HighlightComponent>, const Vant::MeshComponent>(
        before, [&written](Vant::Entity changed, const Vant::MeshComponent&) { written.push_back(changed); });
    EXPECT_EQ(written, std::vector<Vant::Entity>{e});
    int healths = 0;
    w.world.ForEachChanged<Vant::EcsFilter<Vant::HealthComponent>, const Vant::HealthComponent>(
        before, [&healths](Vant::Entity, const Vant::HealthComponent&) { ++healths; });
    EXPECT_EQ(healths, 0);
}
