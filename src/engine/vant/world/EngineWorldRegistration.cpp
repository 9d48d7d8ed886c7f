#include "engine/vant/world/EngineWorldRegistration.h"

#include <cstring>

#include "engine/vant/camera/CameraControllerSystem.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/action/ActionComponent.h"
#include "engine/vant/entity/action/ActionSystem.h"
#include "engine/vant/entity/affector/AffectorComponent.h"
#include "engine/vant/entity/affector/AffectorSystem.h"
#include "engine/vant/entity/bezier/BezierMovementComponent.h"
#include "engine/vant/entity/bezier/BezierMovementSystem.h"
#include "engine/vant/entity/blueprint/BlueprintReloadSystem.h"
#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/entity/bounds/BoundsSystem.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "engine/vant/entity/camera/CameraControllerComponents.h"
#include "engine/vant/entity/camera/CameraUpdateSystem.h"
#include "engine/vant/entity/component/EngineComponentTypes.h"
#include "engine/vant/entity/effect/DissolveSystem.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "engine/vant/entity/graphics/MeshComponentManager.h"
#include "engine/vant/entity/lifetime/IdComponent.h"
#include "engine/vant/entity/lifetime/IdSystem.h"
#include "engine/vant/entity/lifetime/LifeTimeComponent.h"
#include "engine/vant/entity/lifetime/LifeTimeSystem.h"
#include "engine/vant/entity/physics/CharacterControllerSystem.h"
#include "engine/vant/entity/physics/VibrateSystem.h"
#include "engine/vant/entity/sceneparams/SceneParamsComponent.h"
#include "engine/vant/entity/shockwave/ShockWaveSystem.h"
#include "engine/vant/entity/sound/IsAudibleSystem.h"
#include "engine/vant/entity/sound/SoundSystem.h"
#include "engine/vant/entity/team/TeamSystem.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/transform/ParentComponentManager.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/SkeletonSystem.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/entity/transform/TransformInstance.h"
#include "engine/vant/entity/transform/TransformSystem.h"
#include "engine/vant/entity/trigger/TriggerComponent.h"
#include "engine/vant/entity/trigger/TriggerSystem.h"
#include "engine/vant/spatial/OctreeSystem.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

namespace {

template <class T> void PlainEngineManager(const EngineWorldArgs& args) { args.world.CreateComponentManager<T>(); }

void BoundsEngineManager(const EngineWorldArgs& args) { RequireBoundsComponentManager(args.world); }
void MeshEngineManager(const EngineWorldArgs& args) { RequireMeshComponentManager(args.world); }
void ParentEngineManager(const EngineWorldArgs& args) { RequireParentComponentManager(args.world); }
void TeamEngineManagers(const EngineWorldArgs& args) { RegisterTeamComponents(args.world); }

// A row in the table's place is one line; a type whose subsystem has not arrived has its row as a
// comment where it belongs.
const EngineManagerRow kEngineManagerRows[] = {
    // "BlueprintComponent": BlueprintComponentManager
    // "RandomBlueprintComponent": RandomBlueprintComponentManager, given the seed
    {"TransformComponent", &PlainEngineManager<TransformComponent>},
    {"InternalTransformComponent", &PlainEngineManager<InternalTransformComponent>},
    {"BoundsComponent", &BoundsEngineManager},
    {"CameraComponent", &PlainEngineManager<CameraComponent>},
    {"MeshComponent", &MeshEngineManager},
    // "DynamicGeometryComponent": DynamicGeometryComponentManager
    // "CustomRenderableComponent"
    {"SceneParamsComponent", &PlainEngineManager<SceneParamsComponent>},
    // "ParticleComponent": ParticleComponentManager
    // "LightComponent"
    // "DatabaseComponent"
    {"ActionComponent", &PlainEngineManager<ActionComponent>},
    // Until the skeleton's own manager arrives a plain one keeps the bones.
    {"SkeletonComponent", &PlainEngineManager<SkeletonComponent>},
    {"ParentComponent", &ParentEngineManager},
    // "PhysicsComponent": PhysicsComponentManager
    {"PhysicsKinematicComponent", &PlainEngineManager<PhysicsKinematicComponent>},
    {"PhysicsDynamicComponent", &PlainEngineManager<PhysicsDynamicComponent>},
    {"PhysicsStaticComponent", &PlainEngineManager<PhysicsStaticComponent>},
    // "CharacterControllerComponent": CharacterControllerComponentManager over the physics scene
    {"BezierMovementComponent", &PlainEngineManager<BezierMovementComponent>},
    {"FreeLookCameraControllerComponent", &PlainEngineManager<FreeLookCameraControllerComponent>},
    {"FollowCameraControllerComponent", &PlainEngineManager<FollowCameraControllerComponent>},
    {"SpawnPointComponent", &PlainEngineManager<SpawnPointComponent>},
    // "GuiComponent": GuiComponentManager
    {"TypeComponent", &PlainEngineManager<TypeComponent>},
    {"AffectorComponent", &PlainEngineManager<AffectorComponent>},
    // "SimpleMovementComponent"
    {"LifeTimeComponent", &PlainEngineManager<LifeTimeComponent>},
    // "EffectComponent": EffectComponentManager
    {"EffectReferenceComponent", &PlainEngineManager<EffectReferenceComponent>},
    // "SoundComponent"
    {"IsAudibleComponent", &PlainEngineManager<IsAudibleComponent>},
    {"EarsComponent", &PlainEngineManager<EarsComponent>},
    {"IdComponent", &PlainEngineManager<IdComponent>},
    {"TriggerComponent", &PlainEngineManager<TriggerComponent>},
    // "VibrateComponent"
    // "AnimationGraphComponent"
    {"CameraShakeComponent", &PlainEngineManager<CameraShakeComponent>},
    {"CameraFeedbackShakeComponent", &PlainEngineManager<CameraFeedbackShakeComponent>},
    {"ShockWaveComponent", &PlainEngineManager<ShockWaveComponent>},
    // "DissolveComponent"
    // "LogicTimeDelta"
    {"TeamComponent", &TeamEngineManagers}, // with its three companions
};

template <class T> SharedPtr<System> MakeEngineSystem(const EngineWorldArgs&, const EngineSystemsMade&) {
    return MakeShared<T>(GetAllocatorCore());
}

SharedPtr<System> MakeOctreeSystem(const EngineWorldArgs& args, const EngineSystemsMade&) {
    return MakeShared<OctreeSystem>(GetAllocatorCore(), args.worldBounds, 4u);
}

// It updates the action context until the world's set-up turns that off.
SharedPtr<System> MakeActionSystem(const EngineWorldArgs&, const EngineSystemsMade&) {
    return MakeShared<ActionSystem>(GetAllocatorCore(), 1u);
}

// The world's box as centre and half size.
template <class T> SharedPtr<System> MakeBoundedEngineSystem(const EngineWorldArgs& args, const EngineSystemsMade&) {
    return MakeShared<T>(GetAllocatorCore(), args.worldBounds);
}

SharedPtr<System> MakeCameraControllerSystem(const EngineWorldArgs& args, const EngineSystemsMade&) {
    return MakeShared<CameraControllerSystem>(GetAllocatorCore(), args.worldBounds);
}

// Creation order; the graphics scene and its shadow camera preparer come first once they exist.
const EngineFactoryRow kEngineFactoryRows[] = {
    {"TransformSystem", &MakeEngineSystem<TransformSystem>},
    {"EventDispatchSystem", &MakeEngineSystem<EventDispatchSystem>},
    {"BoundsSystem", &MakeEngineSystem<BoundsSystem>},
    {"SkeletonSystem", &MakeEngineSystem<SkeletonSystem>},
    {"OctreeSystem", &MakeOctreeSystem},
    // "GraphicsSynchronizeSystem", given the graphics scene
    {"ActionSystem", &MakeActionSystem},
    // "EffectSystem", given the world bounds
    // "PhysicsSystem", given the physics settings
    {"BezierMovementSystem", &MakeEngineSystem<BezierMovementSystem>},
    {"CharacterControllerSystem", &MakeEngineSystem<CharacterControllerSystem>},
    {"CameraControllerSystem", &MakeCameraControllerSystem},
    {"AffectorSystem", &MakeEngineSystem<AffectorSystem>},
    // "SimpleMovementSystem"
    {"LifeTimeSystem", &MakeEngineSystem<LifeTimeSystem>},
    {"DissolveSystem", &MakeEngineSystem<DissolveSystem>},
    {"TriggerSystem", &MakeEngineSystem<TriggerSystem>},
    // The team system keeps nothing of the world bounds.
    {"TeamSystem", &MakeEngineSystem<TeamSystem>},
    {"IsAudibleSystem", &MakeBoundedEngineSystem<IsAudibleSystem>},
    {"SoundSystem", &MakeBoundedEngineSystem<SoundSystem>},
    {"BlueprintReloadSystem", &MakeEngineSystem<BlueprintReloadSystem>},
    {"VibrateSystem", &MakeEngineSystem<VibrateSystem>},
    // "AnimationGraphSystem", given 0
    // "CameraShakeSystem", given the CameraControllerSystem made above
    {"ShockWaveSystem", &MakeEngineSystem<ShockWaveSystem>},
    {"IdSystem", &MakeEngineSystem<IdSystem>},
    {"CameraUpdateSystem", &MakeEngineSystem<CameraUpdateSystem>},
    // "GuiSystem" is made only with a GUI context, given it and the world's GuiComponent manager.
};

// Order of adding, and so of Init.
const EngineSystemRow kEngineSystemRows[] = {
    {"TransformSystem", "TransformSystem"},
    {"SkeletonSystem", "SkeletonSystem"},
    {"BoundsSystem", "BoundsSystem"},
    // Found by this name by the world set-ups and the graphics synchronisation.
    {"OctreeSystem", "octree"},
    {"EventDispatchSystem", "EventDispatchSystem"},
    {"ActionSystem", "ActionSystem"},
    {"CameraControllerSystem", "CameraControllerSystem"},
    // {"PhysicsSystem", "PhysicsSystem"},
    // {"GraphicsSynchronizeSystem", "GraphicsSynchronizeSystem"},
    {"BezierMovementSystem", "BezierMovementSystem"},
    // {"EffectSystem", "EffectSystem"},
    {"CharacterControllerSystem", "CharacterControllerSystem"},
    {"AffectorSystem", "AffectorSystem"},
    // {"SimpleMovementSystem", "SimpleMovementSystem"},
    {"LifeTimeSystem", "LifeTimeSystem"},
    {"DissolveSystem", "DissolveSystem"},
    {"TeamSystem", "TeamSystem"},
    {"TriggerSystem", "TriggerSystem"},
    {"IsAudibleSystem", "IsAudibleSystem"},
    {"SoundSystem", "SoundSystem"},
    {"BlueprintReloadSystem", "BlueprintReloadSystem"},
    {"VibrateSystem", "VibrateSystem"},
    // {"AnimationGraphSystem", "AnimationGraphSystem"},
    // {"CameraShakeSystem", "CameraShakeSystem"},
    {"ShockWaveSystem", "ShockWaveSystem"},
    {"IdSystem", "IdSystem"},
    {"CameraUpdateSystem", "CameraUpdateSystem"},
    // {"GuiSystem", "GuiSystem"}, only with a GUI context
};

class EngineSystemsByName final : public EngineSystemsMade {
public:
    System* Find(const char* system) const override {
        for (const Entry& entry : m_entries)
            if (std::strcmp(entry.system, system) == 0)
                return entry.made.get();
        return nullptr;
    }
    SharedPtr<System> Take(const char* system) {
        for (Entry& entry : m_entries)
            if (std::strcmp(entry.system, system) == 0)
                return std::move(entry.made);
        return SharedPtr<System>();
    }
    void Add(const char* system, SharedPtr<System> made) { m_entries.push_back({system, std::move(made)}); }

private:
    struct Entry {
        const char* system;
        SharedPtr<System> made;
    };
    Vector<Entry> m_entries;
};

} // namespace

std::span<const EngineManagerRow> GetEngineManagerTable() { return kEngineManagerRows; }
std::span<const EngineFactoryRow> GetEngineFactoryTable() { return kEngineFactoryRows; }
std::span<const EngineSystemRow> GetEngineSystemTable() { return kEngineSystemRows; }

void RegisterEngineComponentsAndSystems(World& world, const Math::Aabb& worldBounds,
                                        const PhysicsSceneSettings& physicsSettings, GuiContext* guiContext,
                                        std::uint64_t seed) {
    const EngineWorldArgs args{world, worldBounds, physicsSettings, guiContext, seed};
    CopyDefaultTeamManager(world);
    for (const EngineManagerRow& row : kEngineManagerRows)
        row.create(args);
    // The graphics scene with its focused shadow camera preparer belongs here, held by the graphics
    // synchronisation system; nothing would hold it before that system exists.
    EngineSystemsByName made;
    for (const EngineFactoryRow& row : kEngineFactoryRows)
        made.Add(row.system, row.make(args, made));
    for (const EngineSystemRow& row : kEngineSystemRows)
        if (SharedPtr<System> system = made.Take(row.system))
            world.AddNamedSystem(row.name, std::move(system));
    // A GUI context adds the GuiSystem last, once the GUI side provides it.
}

} // namespace Vant
