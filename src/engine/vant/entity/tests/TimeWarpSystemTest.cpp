#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/lifetime/LifeTimeComponent.h"
#include "engine/vant/entity/sceneparams/SceneParamsComponent.h"
#include "engine/vant/entity/timewarp/AnimationGlobalParameters.h"
#include "engine/vant/entity/timewarp/TimeWarpComponent.h"
#include "engine/vant/entity/timewarp/TimeWarpSystem.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/serialization/BinarySerializer.h"

namespace TimeWarpSystemTest {

using Vant::Entity;
using Vant::TimeWarpComponent;

// Stands in for the animation graph system: records the global parameters it is given.
class RecordingAnimationGraphs : public Vant::System, public Vant::AnimationGlobalParameters {
public:
    const char* GetTypeName() const override { return "AnimationGraphSystem"; }
    Vant::TypeHash GetTypeHash() const override { return Vant::MakeTypeHash("AnimationGraphSystem"); }
    void SetGlobalParameter(Vant::StringHash name, float value) override { calls.push_back({name, value}); }

    struct Call {
        Vant::StringHash name;
        float value;
    };
    std::vector<Call> calls;
};

TimeWarpComponent Effect(float timeFactor, float duration, float fadeIn = 0.0f, float fadeOut = 0.0f,
                         float delay = 0.0f) {
    TimeWarpComponent c;
    c.time_factor = timeFactor;
    c.duration = duration;
    c.fade_in_time = fadeIn;
    c.fade_out_time = fadeOut;
    c.delay = delay;
    return c;
}

// A world with the time warp system and one scene look, run step by step.
struct WarpWorld {
    WarpWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        system = world.CreateSystem<Vant::TimeWarpSystem>();
        executor.AddSystem(system);
        scene = world.CreateEntity();
        world.AddComponent<Vant::SceneParamsComponent>(scene, Vant::SceneParamsComponent());
    }

    Entity Warp(const TimeWarpComponent& c, bool withLifeTime = false) {
        const Entity e = world.CreateEntity();
        if (withLifeTime)
            world.AddComponent<Vant::LifeTimeComponent>(e, Vant::LifeTimeComponent(0, 100.0f, 0.0f));
        world.AddComponent<TimeWarpComponent>(e, c);
        return e;
    }
    // The gameplay state's part: the world's step is the real one scaled by the factor in force.
    void RealStep(float realSeconds) { executor.Execute(realSeconds * system->GetTimeFactor()); }
    const Vant::SceneParamsDesc& Look() {
        return world.GetComponent<Vant::SceneParamsComponent>(scene)->scene_params_desc;
    }

    Vant::World world;
    Vant::TimeWarpSystem* system = nullptr;
    Vant::InOrderWorldExecutor executor;
    Entity scene;
};

// No effect: every scene look gets the neutral values and is marked; the factor stays 1.
TEST(TimeWarpSystem, WithoutEffectsTheNeutralLookIsWritten) {
    WarpWorld w;
    Vant::SceneParamsComponent* scene = w.world.GetComponentForWrite<Vant::SceneParamsComponent>(w.scene);
    scene->is_dirty = false;
    scene->scene_params_desc.poost_params = Vant::PostParams();
    scene->scene_params_desc.poost_params.desaturation = 0.7f;
    scene->scene_params_desc.poost_params.brightness = 0.3f;
    scene->scene_params_desc.poost_params.contrast = 0.2f;
    scene->scene_params_desc.poost_params.red_tone = 0.4f;
    scene->scene_params_desc.bloom_params.scale = 6.0f;
    scene->scene_params_desc.fog_params.density = 0.125f;
    w.RealStep(0.1f);
    const Vant::SceneParamsComponent& after = *w.world.GetComponent<Vant::SceneParamsComponent>(w.scene);
    EXPECT_TRUE(after.is_dirty);
    EXPECT_EQ(after.scene_params_desc.poost_params.desaturation, 0.0f);
    EXPECT_EQ(after.scene_params_desc.poost_params.brightness, 0.0f);
    EXPECT_EQ(after.scene_params_desc.poost_params.contrast, 1.0f);
    EXPECT_EQ(after.scene_params_desc.poost_params.red_tone, 0.0f);
    EXPECT_EQ(after.scene_params_desc.bloom_params.scale, 1.0f);
    EXPECT_EQ(after.scene_params_desc.fog_params.density, 0.125f);
    EXPECT_EQ(w.system->GetTimeFactor(), 1.0f);
}

// Factor 0.25 with fades of one second over four: down to 0.25 in the first second of real time,
// held until second 3, back to 1 by second 4, when the effect ends: the entity is destroyed, or
// only its component removed when it has a life time.
TEST(TimeWarpSystem, QuarterSpeedTimeline) {
    struct Point {
        float realTime;
        float factor;
    };
    const Point timeline[] = {{0.25f, 0.8125f}, {0.5f, 0.625f},   {0.75f, 0.4375f}, {1.0f, 0.25f},    {2.0f, 0.25f},
                              {3.0f, 0.25f},    {3.25f, 0.4375f}, {3.5f, 0.625f},   {3.75f, 0.8125f}, {4.0f, 1.0f}};
    for (bool withLifeTime : {false, true}) {
        SCOPED_TRACE(withLifeTime);
        WarpWorld w;
        const Entity e = w.Warp(Effect(0.25f, 4.0f, 1.0f, 1.0f), withLifeTime);
        float now = 0.0f;
        for (const Point& point : timeline) {
            while (now < point.realTime) {
                EXPECT_TRUE(w.world.GetComponent<TimeWarpComponent>(e)) << now;
                w.RealStep(0.25f);
                now += 0.25f;
            }
            EXPECT_NEAR(w.system->GetTimeFactor(), point.factor, 1e-5f) << point.realTime;
        }
        EXPECT_EQ(w.world.IsAlive(e), withLifeTime);
        if (withLifeTime) {
            EXPECT_EQ(w.world.GetComponent<TimeWarpComponent>(e), nullptr);
            EXPECT_NE(w.world.GetComponent<Vant::LifeTimeComponent>(e), nullptr);
        }
        w.RealStep(0.25f);
        EXPECT_EQ(w.system->GetTimeFactor(), 1.0f);
    }
}

// How effects at full weight combine: the strongest desaturation, red tone and bloom; the summed
// deviations of brightness and contrast, each clamped to 0..2 first; the slowest factor, never
// above 1; bloom never above 10.
TEST(TimeWarpSystem, BlendingOfActiveEffects) {
    struct Case {
        const char* what;
        std::vector<TimeWarpComponent> effects;
        float desaturation, redTone, brightness, contrast, bloom, factor;
    };
    auto with = [](void (*set)(TimeWarpComponent&)) {
        TimeWarpComponent c = Effect(1.0f, 10.0f);
        set(c);
        return c;
    };
    const TimeWarpComponent bright15 = with([](TimeWarpComponent& c) { c.brightness = 1.5f; });
    const TimeWarpComponent contrast15 = with([](TimeWarpComponent& c) { c.contrast = 1.5f; });
    const Case cases[] = {
        {"two brightness 1.5", {bright15, bright15}, 0, 0, 1.0f, 1, 1, 1},
        {"two contrast 1.5", {contrast15, contrast15}, 0, 0, 0, 2.0f, 1, 1},
        {"brightness 3 counts as 2", {with([](TimeWarpComponent& c) { c.brightness = 3.0f; })}, 0, 0, 1.0f, 1, 1, 1},
        {"brightness -1 counts as 0", {with([](TimeWarpComponent& c) { c.brightness = -1.0f; })}, 0, 0, -1.0f, 1, 1, 1},
        {"contrast 5 counts as 2", {with([](TimeWarpComponent& c) { c.contrast = 5.0f; })}, 0, 0, 0, 2.0f, 1, 1},
        {"bloom capped at 10", {with([](TimeWarpComponent& c) { c.bloom_scale = 25.0f; })}, 0, 0, 0, 1, 10.0f, 1},
        {"strongest bloom",
         {with([](TimeWarpComponent& c) { c.bloom_scale = 3.0f; }),
          with([](TimeWarpComponent& c) { c.bloom_scale = 2.0f; })},
         0,
         0,
         0,
         1,
         3.0f,
         1},
        {"factor above 1 does nothing", {with([](TimeWarpComponent& c) { c.time_factor = 2.0f; })}, 0, 0, 0, 1, 1, 1},
        {"slowest factor",
         {with([](TimeWarpComponent& c) { c.time_factor = 0.5f; }),
          with([](TimeWarpComponent& c) { c.time_factor = 0.75f; })},
         0,
         0,
         0,
         1,
         1,
         0.5f},
        {"strongest tints, clamped",
         {with([](TimeWarpComponent& c) {
              c.desaturation = 2.0f;
              c.red_tone = 0.3f;
          }),
          with([](TimeWarpComponent& c) { c.red_tone = 0.6f; })},
         1.0f,
         0.6f,
         0,
         1,
         1,
         1},
    };
    for (const Case& c : cases) {
        WarpWorld w;
        for (const TimeWarpComponent& effect : c.effects)
            w.Warp(effect);
        w.RealStep(0.1f);
        const Vant::SceneParamsDesc& look = w.Look();
        EXPECT_NEAR(look.poost_params.desaturation, c.desaturation, 1e-6f) << c.what;
        EXPECT_NEAR(look.poost_params.red_tone, c.redTone, 1e-6f) << c.what;
        EXPECT_NEAR(look.poost_params.brightness, c.brightness, 1e-6f) << c.what;
        EXPECT_NEAR(look.poost_params.contrast, c.contrast, 1e-6f) << c.what;
        EXPECT_NEAR(look.bloom_params.scale, c.bloom, 1e-6f) << c.what;
        EXPECT_NEAR(w.system->GetTimeFactor(), c.factor, 1e-6f) << c.what;
    }
}

// During its delay an effect neither acts nor ends; a duration of 0 ends it in the first update
// after the delay.
TEST(TimeWarpSystem, DelayHoldsTheEffectBack) {
    WarpWorld w;
    const Entity slow = w.Warp(Effect(0.5f, 2.0f, 0.0f, 0.0f, 1.0f));
    const Entity instant = w.Warp(Effect(0.5f, 0.0f, 0.0f, 0.0f, 1.0f));
    w.RealStep(0.5f);
    w.RealStep(0.5f);
    EXPECT_EQ(w.system->GetTimeFactor(), 1.0f);
    EXPECT_TRUE(w.world.IsAlive(slow));
    EXPECT_TRUE(w.world.IsAlive(instant));
    w.RealStep(0.5f);
    EXPECT_EQ(w.system->GetTimeFactor(), 0.5f);
    EXPECT_TRUE(w.world.IsAlive(slow));
    EXPECT_FALSE(w.world.IsAlive(instant));
}

// Timers run in real time: with the world at half speed, 0.02 s of world time is 0.04 s of timer.
TEST(TimeWarpSystem, TimersAdvanceByTheStepOverTheFactor) {
    WarpWorld w;
    const Entity e = w.Warp(Effect(0.5f, 10.0f));
    w.executor.Execute(0.02f);
    EXPECT_FLOAT_EQ(w.world.GetComponent<TimeWarpComponent>(e)->timer, 0.02f);
    ASSERT_EQ(w.system->GetTimeFactor(), 0.5f);
    w.executor.Execute(0.02f);
    EXPECT_FLOAT_EQ(w.world.GetComponent<TimeWarpComponent>(e)->timer, 0.06f);
}

// A target of 0 would stop the world for good (its step, and so every timer, would be 0): the
// world is slowed to the minimum instead, and the effect still runs out in real time.
TEST(TimeWarpSystem, ATargetOfZeroStillLetsTheEffectEnd) {
    WarpWorld w;
    const Entity e = w.Warp(Effect(0.0f, 1.0f));
    w.RealStep(0.5f);
    EXPECT_EQ(w.system->GetTimeFactor(), Vant::TimeWarpSystem::kMinTimeFactor);
    w.RealStep(0.5f);
    w.RealStep(0.5f);
    EXPECT_FALSE(w.world.IsAlive(e));
    EXPECT_EQ(w.system->GetTimeFactor(), 1.0f);
}

// The animation graphs hear of the factor only when it moves by more than 0.01, as its inverse;
// a world without a graph system is fine.
TEST(TimeWarpSystem, SlowdownParameterFollowsLargeChanges) {
    WarpWorld w;
    RecordingAnimationGraphs* graphs = w.world.CreateSystem<RecordingAnimationGraphs>();
    ASSERT_EQ(w.world.GetSystem(Vant::MakeTypeHash("AnimationGraphSystem")), graphs);
    const Entity nearlyNormal = w.Warp(Effect(0.995f, 0.5f));
    w.RealStep(0.25f);
    EXPECT_NEAR(w.system->GetTimeFactor(), 0.995f, 1e-6f);
    EXPECT_TRUE(graphs->calls.empty());
    w.Warp(Effect(0.5f, 10.0f));
    w.RealStep(0.25f);
    ASSERT_EQ(graphs->calls.size(), 1u);
    EXPECT_EQ(graphs->calls[0].name, Vant::StringHash("slowdown_immune"));
    EXPECT_EQ(graphs->calls[0].value, 2.0f);
    w.RealStep(0.25f);
    EXPECT_EQ(graphs->calls.size(), 1u);
    EXPECT_FALSE(w.world.IsAlive(nearlyNormal));
}

// The factor survives a save of the system; a stored factor the world could not run at is brought
// back into range.
TEST(TimeWarpSystem, FactorSurvivesPackAndUnpack) {
    struct Case {
        float stored;
        float loaded;
    };
    for (const Case& c : {Case{0.4f, 0.4f}, Case{0.0f, Vant::TimeWarpSystem::kMinTimeFactor}, Case{3.0f, 1.0f},
                          Case{std::nanf(""), 1.0f}}) {
        Vant::MemoryStream stream;
        {
            Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting);
            float value = c.stored;
            writer.SerializeFloatValue(value);
        }
        stream.Seek(0, 0);
        Vant::TimeWarpSystem loaded;
        {
            Vant::BinarySerializer reader(stream, Vant::Serializer::kReading);
            loaded.Unpack(reader);
        }
        EXPECT_EQ(loaded.GetTimeFactor(), c.loaded) << c.stored;

        Vant::MemoryStream again;
        {
            Vant::BinarySerializer writer(again, Vant::Serializer::kWriting);
            loaded.Pack(writer);
        }
        again.Seek(0, 0);
        Vant::BinarySerializer reader(again, Vant::Serializer::kReading);
        float packed = 0.0f;
        reader.SerializeFloatValue(packed);
        EXPECT_EQ(packed, c.loaded);
    }
}

} // namespace TimeWarpSystemTest
