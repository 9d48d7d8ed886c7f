#include "gameplay/vant/entity/component/HighlightSystem.h"

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/component/IsVisibleComponent.h"
#include "engine/vant/entity/graphics/MeshComponent.h"
#include "engine/vant/entity/graphics/MeshComponentManager.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/component/DamageHighlight.h"
#include "gameplay/vant/entity/component/HealthComponent.h"
#include "gameplay/vant/entity/component/HighlightComponent.h"
#include "gameplay/vant/entity/lua/LuaScriptSettings.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Vant {

namespace {

// The mesh component seen through what the highlight step needs of it.
class HighlightMeshOfComponent final : public HighlightMesh {
public:
    explicit HighlightMeshOfComponent(MeshComponent& mesh) : m_mesh(mesh) {}
    bool HasMaterial(std::uint32_t variantKey) const override { return m_mesh.HasMaterial(StringHash(variantKey)); }
    void SetMaterial(std::uint32_t variantKey, StringHash material) override {
        m_mesh.SetMaterial(StringHash(variantKey), IdString(material.GetHash()));
    }
    void RemoveMaterial(std::uint32_t variantKey) override { m_mesh.RemoveMaterial(StringHash(variantKey)); }
    void SetCustomParameter(StringHash name, const float* values, std::uint32_t count) override {
        m_mesh.SetCustomParameter(name, values, count * static_cast<std::uint32_t>(sizeof(float)));
    }
    void RemoveCustomParameter(StringHash name) override { m_mesh.RemoveCustomParameter(name); }

private:
    MeshComponent& m_mesh;
};

// A plain manager for a type that has none.
template <class T> void RequireHighlightPlainManager(World& world) {
    if (!world.GetEcs().FindComponentManager(TypeHashOf<T>()))
        world.RegisterComponentManager<T>(ComponentManagerBase::Create());
}

// Whether the entity holds the type named; a type no world asked for has no id and no holder.
bool HighlightEntityHas(World& world, Entity e, TypeHash type) {
    const std::uint32_t id = world.GetEcs().GetComponentIdRegistry().FindId(type);
    return id != ComponentIdRegistry::kNoId && id < ComponentMask::kBitCount && world.GetEcs().GetSignature(e).Test(id);
}

// Components of the game that pick the highlight material; the highlight knows them by name only.
constexpr TypeHash kHighlightVegetationType = MakeTypeHash("VegetationComponent");
constexpr TypeHash kHighlightTreeType = MakeTypeHash("TreeComponent");

} // namespace

HighlightSystem::HighlightSystem() = default;
HighlightSystem::~HighlightSystem() = default;

void HighlightSystem::RegisterComponentManagers(World& world) {
    RequireHighlightPlainManager<HighlightComponent>(world);
    RequireMeshComponentManager(world);
    RequireHighlightPlainManager<SkeletonComponent>(world);
    m_writeMask = world.MakeSignature<HighlightComponent, MeshComponent, SkeletonComponent>();
    RequireHighlightPlainManager<HealthComponent>(world);
    RequireHighlightPlainManager<IsVisibleComponent>(world);
}

void HighlightSystem::Init(World& world) {
    // Queued now so the first hit finds them loaded; nothing waits, and a missing one is no error.
    if (ResourceManager* resources = ResourceManager::GetInstance()) {
        const TypeHash material = MakeTypeHash("Material");
        for (StringHash name : {ScriptNames::kHighlightDamage, ScriptNames::kHighlightDamageSkinned,
                                ScriptNames::kHighlightDamageVegetation, ScriptNames::kHighlightDamageVegetationTree})
            resources->GetResource(name, material, false);
    }
    RegisterComponentManagers(world);
    m_readMask = world.MakeSignature<HealthComponent, IsVisibleComponent>();
}

void HighlightSystem::Update(float dt) {
    if (!m_world)
        return;
    m_world->ForEach<HighlightComponent, const HealthComponent, MeshComponent, const IsVisibleComponent>(
        [this, dt](Entity e, HighlightComponent& highlight, const HealthComponent& health, MeshComponent& mesh,
                   const IsVisibleComponent&) { UpdateEntityHighlight(dt, e, highlight, health, mesh); });
}

void HighlightSystem::UpdateEntityHighlight(float dt, Entity e, HighlightComponent& highlight,
                                            const HealthComponent& health, MeshComponent& mesh) {
    HighlightMeshKind kind;
    if (m_world) {
        kind.vegetation = HighlightEntityHas(*m_world, e, kHighlightVegetationType);
        kind.tree = HighlightEntityHas(*m_world, e, kHighlightTreeType);
        if (HighlightEntityHas(*m_world, e, TypeHashOf<SkeletonComponent>()))
            if (const SkeletonComponent* skeleton = m_world->GetComponent<SkeletonComponent>(e))
                kind.skeletonBones = static_cast<std::uint32_t>(skeleton->bones.size());
    }
    HighlightMeshOfComponent meshView(mesh);
    Vant::UpdateEntityHighlight(dt, highlight, health.health, health.max_health, kind, meshView);
}

} // namespace Vant

VANT_INSTANTIATE_TYPE(Vant::HighlightSystem);
