#include "engine/vant/entity/timewarp/TimeWarpSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/lifetime/LifeTimeComponent.h"
#include "engine/vant/entity/lifetime/LifeTimeSystem.h"
#include "engine/vant/entity/sceneparams/SceneParamsComponent.h"
#include "engine/vant/entity/timewarp/AnimationGlobalParameters.h"
#include "engine/vant/entity/timewarp/TimeWarpComponent.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

namespace {

float ClampTimeWarpValue(float x, float lo, float hi) { return std::max(std::min(x, hi), lo); }

// The sum of every active effect's values, each starting from its neutral value.
struct TimeWarpBlend {
    float desaturation = 0.0f;
    float redTone = 0.0f;
    float brightness = 1.0f;
    float contrast = 1.0f;
    float bloomScale = 1.0f;
    float factor = 1.0f;
};

// The factor a world may run at: never stopped, never faster than normal.
float UsableTimeFactor(float factor) {
    if (std::isnan(factor))
        return 1.0f;
    return ClampTimeWarpValue(factor, TimeWarpSystem::kMinTimeFactor, 1.0f);
}

} // namespace

TimeWarpSystem::TimeWarpSystem() = default;
TimeWarpSystem::~TimeWarpSystem() = default;

const char* TimeWarpSystem::GetTypeName() const { return "TimeWarpSystem"; }

TypeHash TimeWarpSystem::GetTypeHash() const { return MakeTypeHash("TimeWarpSystem"); }

void TimeWarpSystem::Init(World& world) {
    TypeRegistry& registry = *TypeRegistry::GetInstance();
    RegisterLifeTimeTypes(registry);
    RegisterTimeWarpComponentType(registry);
    RegisterSceneParamsTypes(registry);
    world.CreateComponentManager<LifeTimeComponent>();
    world.CreateComponentManager<TimeWarpComponent>();
    world.CreateComponentManager<SceneParamsComponent>();
    m_readMask = world.MakeSignature<LifeTimeComponent>();
    m_writeMask = world.MakeSignature<TimeWarpComponent, SceneParamsComponent>();
}

void TimeWarpSystem::Pack(Serializer& serializer) { serializer.SerializeFloatValue(m_timeFactor); }

void TimeWarpSystem::Unpack(Serializer& serializer) {
    serializer.SerializeFloatValue(m_timeFactor);
    m_timeFactor = UsableTimeFactor(m_timeFactor);
}

void TimeWarpSystem::Update(float dt) {
    World& world = *m_world;
    const float inForce = UsableTimeFactor(m_timeFactor);
    const ComponentMask withLifeTime = world.MakeSignature<LifeTimeComponent>();
    const std::int32_t timeWarpId = world.GetEcs().GetComponentIdRegistry().GetOrAddId(TypeHashOf<TimeWarpComponent>());
    EntityCommandBuffer& buffer = GetCommandBuffer();
    TimeWarpBlend blend;

    world.ForEach<TimeWarpComponent>([&](Entity e, TimeWarpComponent& c) {
        // Timers run in real time: the world's step is the real one scaled by the factor.
        c.timer += dt / inForce;
        if (c.timer <= c.delay)
            return;
        const float t = c.timer - c.delay;
        float w = 1.0f;
        if (c.fade_in_time > t)
            w = t / c.fade_in_time;
        if (c.duration - t < c.fade_out_time)
            w = (c.duration - t) / c.fade_out_time;
        if (w > 0.0f) {
            const float u = 1.0f - w;
            blend.desaturation = ClampTimeWarpValue(std::max(blend.desaturation, w * c.desaturation), 0.0f, 1.0f);
            blend.redTone = ClampTimeWarpValue(std::max(blend.redTone, w * c.red_tone), 0.0f, 1.0f);
            blend.brightness += ClampTimeWarpValue(u + w * c.brightness, 0.0f, 2.0f) - 1.0f;
            blend.contrast += ClampTimeWarpValue(u + w * c.contrast, 0.0f, 2.0f) - 1.0f;
            blend.bloomScale = ClampTimeWarpValue(std::max(blend.bloomScale, u + w * c.bloom_scale), 0.0f, 10.0f);
            blend.factor = ClampTimeWarpValue(std::min(blend.factor, u + w * c.time_factor), 0.0f, 1.0f);
        }
        if (t >= c.duration) {
            if ((world.GetEcs().GetSignature(e) & withLifeTime).IsEmpty())
                buffer.DestroyEntity(e);
            else
                buffer.RemoveComponent(e, timeWarpId);
        }
    });
    blend.brightness -= 1.0f;

    // Every scene look gets the blend, the neutral one too when no effect runs.
    // Stored through SetParams, which tells the graphics side.
    world.ForEach<SceneParamsComponent>([&](Entity, SceneParamsComponent& scene) {
        SceneParamsDesc desc = scene.scene_params_desc;
        desc.poost_params.desaturation = blend.desaturation;
        desc.poost_params.brightness = blend.brightness;
        desc.poost_params.contrast = blend.contrast;
        desc.poost_params.red_tone = blend.redTone;
        desc.bloom_params.scale = blend.bloomScale;
        scene.SetParams(desc);
    });

    m_timeFactor = UsableTimeFactor(blend.factor);
    if (std::fabs(m_timeFactor - inForce) > 0.01f) {
        auto* graphs = dynamic_cast<AnimationGlobalParameters*>(world.GetSystem(MakeTypeHash("AnimationGraphSystem")));
        if (graphs)
            graphs->SetGlobalParameter(StringHash("slowdown_immune"), 1.0f / m_timeFactor);
    }
}

void RegisterTimeWarpSystemType(TypeRegistry& registry) { registry.GetType<TimeWarpSystem>(); }

namespace TimeWarpSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TimeWarpSystem, &RegisterTimeWarpSystemType);
} // namespace TimeWarpSystemRegistration

} // namespace Vant
