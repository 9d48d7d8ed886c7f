#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "engine/vant/entity/component/IsVisibleComponent.h"
#include "engine/vant/entity/event/DissolveEntityRequest.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "engine/vant/entity/event/FadeEntityOutRequest.h"
#include "engine/vant/entity/lifetime/LifeTimeComponent.h"
#include "engine/vant/entity/lifetime/LifeTimeSystem.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/event/WorldEventNode.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace LifeTimeSystemTest {

using Vant::Entity;
using Vant::LifeTimeComponent;

// A world with the life time system run step by step; fade-out requests are recorded as they
// are dispatched.
struct LifeWorld {
    LifeWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        world.CreateComponentManager<Vant::IsVisibleComponent>();
        system = world.CreateSystem<Vant::LifeTimeSystem>();
        executor.AddSystem(system);
        // The effects side, which handles the fade-out requests, makes sure their queue exists.
        world.GetEntityEventBus().GetSystemBus().GetOrCreateQueue<Vant::FadeEntityOutRequest>();
        Vant::WorldEventNode::AttachToBus(&world.GetEntityEventBus(), &listener);
        listener.Subscribe<Vant::FadeEntityOutRequest>([this](Vant::FadeEntityOutRequest& request) {
            fades.push_back({request.GetEntity(), request.m_duration});
        });
    }

    Entity Living(LifeTimeComponent life, bool placed) {
        const Entity e = world.CreateEntity();
        if (placed)
            world.AddComponent<Vant::TransformComponent>(e, Vant::TransformComponent{});
        world.AddComponent<LifeTimeComponent>(e, life);
        return e;
    }
    const LifeTimeComponent& Life(Entity e) { return *world.GetComponent<LifeTimeComponent>(e); }
    void Step(float dt) {
        executor.Execute(dt);
        Vant::EventDispatchSystem::Update(world.GetEntityEventBus(), 0.0f);
    }

    struct Fade {
        Entity entity;
        float duration;
        bool operator==(const Fade& other) const { return entity == other.entity && duration == other.duration; }
    };

    Vant::World world;
    Vant::LifeTimeSystem* system = nullptr;
    Vant::InOrderWorldExecutor executor;
    Vant::WorldEventNode listener;
    std::vector<Fade> fades;
};

TEST(LifeTimeType, Texts) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    for (const Case& c : {Case{"normal", 0}, Case{"camera", 1}, Case{"effect", 2}, Case{"pre_dissolve", 3},
                          Case{"post_dissolve", 4}, Case{"Camera", 0}, Case{"", 0}, Case{"camera ", 0}})
        EXPECT_EQ(Vant::ParseLifeTimeType(c.text), c.value) << '"' << c.text << '"';
    for (const Case& c : {Case{"normal", 0}, Case{"camera", 1}, Case{"effect", 2}, Case{"pre_dissolve", 3},
                          Case{"post_dissolve", 4}, Case{"effect", 7}, Case{"effect", -1}})
        EXPECT_STREQ(Vant::FormatLifeTimeType(c.value), c.text) << c.value;
}

// The time passed and its limit are written as one "Timer"; the mode as its text.
TEST(LifeTimeType, ComponentTextForm) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterLifeTimeTypes(registry);
    const Vant::Type& type = *registry.FindType(Vant::TypeHashOf<Vant::LifeTimeComponent>());
    Vant::LifeTimeComponent source(Vant::LifeTimeType_Camera, 4.5f, 1.25f);
    source.timePassed = 2.0f;
    Vant::PTree tree;
    {
        Vant::TextSerializer writer(tree, Vant::Serializer::kWriting, &registry);
        ASSERT_TRUE(writer.SerializeValue(type, "life", &source));
    }
    const Vant::PTree& written = tree.GetChild("life");
    EXPECT_FLOAT_EQ(written.GetFloat("time/timePassed", -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(written.GetFloat("time/timeLimit", -1.0f), 4.5f);
    EXPECT_EQ(std::string(written.GetString("type", "?").c_str()), "camera");
    Vant::LifeTimeComponent read;
    {
        Vant::TextSerializer reader(tree, Vant::Serializer::kReading, &registry);
        ASSERT_TRUE(reader.SerializeValue(type, "life", &read));
    }
    EXPECT_FLOAT_EQ(read.timePassed, 2.0f);
    EXPECT_FLOAT_EQ(read.timeLimit, 4.5f);
    EXPECT_FLOAT_EQ(read.dissolveTime, 1.25f);
    EXPECT_EQ(read.type, Vant::LifeTimeType_Camera);
}

// Passed time after each of four half-second steps, and the step whose playback destroys the entity
// (0 when it outlives them).
TEST(LifeTimeSystem, ModeTimelines) {
    struct Case {
        const char* what;
        LifeTimeComponent life;
        bool placed;
        float passed[4];
        int destroyedAt;
    };
    const float kNan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"normal", {0, 2.0f, 0}, true, {0.5f, 1.0f, 1.5f, 2.0f}, 4},
        {"normal, unplaced", {0, 2.0f, 0}, false, {0.5f, 1.0f, 1.5f, 2.0f}, 4},
        {"effect", {2, 1.0f, 0}, true, {0.5f, 1.0f, 1.0f, 1.0f}, 2},
        {"post dissolve", {4, 1.5f, 0}, false, {0.5f, 1.0f, 1.5f, 1.5f}, 3},
        {"limit 0, camera", {1, 0.0f, 0}, true, {0.5f, 0.5f, 0.5f, 0.5f}, 1},
        {"limit 0, unknown mode", {9, 0.0f, 0}, true, {0, 0, 0, 0}, 1},
        {"limit not a number", {0, kNan, 0}, false, {0.5f, 0.5f, 0.5f, 0.5f}, 1},
        // No active camera sees it: a placed camera entity counts; an unplaced one never does.
        {"camera, unseen", {1, 1.0f, 0}, true, {0.5f, 1.0f, 1.0f, 1.0f}, 2},
        {"camera, unplaced", {1, 1.0f, 0}, false, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        LifeWorld w;
        const Entity e = w.Living(c.life, c.placed);
        for (int step = 1; step <= 4; ++step) {
            w.Step(0.5f);
            if (!w.world.IsAlive(e)) {
                EXPECT_EQ(step, c.destroyedAt) << c.what;
                break;
            }
            EXPECT_EQ(w.Life(e).timePassed, c.passed[step - 1]) << c.what << " step " << step;
            EXPECT_NE(step, c.destroyedAt) << c.what;
        }
        EXPECT_EQ(w.world.IsAlive(e), c.destroyedAt == 0) << c.what;
        EXPECT_TRUE(w.fades.empty()) << c.what;
    }
}

// A camera life time counts only while no active world camera sees the entity, and starts again
// from 0 whenever one does.
TEST(LifeTimeSystem, CameraModeFollowsTheActiveCameras) {
    LifeWorld w;
    const Entity e = w.Living({1, 1.2f, 0}, true);
    const Entity camera = w.world.CreateEntity();
    Vant::CameraComponent lens;
    lens.SetTransform({0, 0, 10}, {}); // looks towards -Z, at the entity
    w.world.AddComponent<Vant::CameraComponent>(camera, lens);
    auto look = [&](float z, bool active, std::int32_t index) {
        auto* component = w.world.GetComponentForWrite<Vant::CameraComponent>(camera);
        component->SetTransform({0, 0, z}, {});
        component->SetActive(active);
        component->cameraId = index;
    };
    struct Step {
        const char* what;
        float cameraZ;
        bool active;
        std::int32_t index;
        float passed;
    };
    const Step steps[] = {
        {"seen", 10.0f, true, 0, 0.0f},
        {"camera moved past it", -10.0f, true, 0, 0.5f},
        {"minimap camera sees it", 10.0f, true, 1, 1.0f},
        {"seen again", 10.0f, true, 0, 0.0f},
        {"inactive camera", 10.0f, false, 0, 0.5f},
    };
    for (const Step& step : steps) {
        look(step.cameraZ, step.active, step.index);
        w.Step(0.5f);
        ASSERT_TRUE(w.world.IsAlive(e)) << step.what;
        EXPECT_EQ(w.Life(e).timePassed, step.passed) << step.what;
    }
    look(-10.0f, true, 0);
    w.Step(0.5f);
    w.Step(0.5f);
    EXPECT_FALSE(w.world.IsAlive(e)) << "1.5 s unseen is past the limit";
}

TEST(LifeTimeSystem, DissolveRunsTheDelayThenTheFadeOut) {
    LifeWorld w;
    const Entity placed = w.Living({0, 100.0f, 0}, true);
    const Entity bare = w.world.CreateEntity();
    Vant::DissolveEntityRequest request;
    request.m_entity = placed;
    request.m_duration = 2.0f;
    request.m_delay = 1.0f;
    w.world.GetEntityEventBus().PostLocked(request);
    request.m_entity = bare;
    w.world.GetEntityEventBus().PostLocked(request);
    Vant::EventDispatchSystem::Update(w.world.GetEntityEventBus(), 0.0f);

    ASSERT_NE(w.world.GetComponent<LifeTimeComponent>(bare), nullptr);
    for (Entity e : {placed, bare}) {
        EXPECT_EQ(w.Life(e).type, Vant::LifeTimeType_PreDissolve);
        EXPECT_EQ(w.Life(e).timeLimit, 1.0f);
        EXPECT_EQ(w.Life(e).dissolveTime, 2.0f);
    }
    w.Step(0.5f);
    EXPECT_TRUE(w.fades.empty());
    w.Step(0.5f);
    // The delay is over: the placed entity fades, the bare one has nothing to fade and goes.
    EXPECT_EQ(w.fades, (std::vector<LifeWorld::Fade>{{placed, 2.0f}}));
    EXPECT_FALSE(w.world.IsAlive(bare));
    EXPECT_EQ(w.Life(placed).type, Vant::LifeTimeType_PostDissolve);
    EXPECT_EQ(w.Life(placed).timeLimit, 2.0f);
    EXPECT_EQ(w.Life(placed).timePassed, 0.0f);
    // A second request during the fade changes nothing.
    w.system->DissolveEntity(placed, 9.0f, 9.0f);
    EXPECT_EQ(w.Life(placed).timeLimit, 2.0f);
    for (int i = 0; i < 3; ++i)
        w.Step(0.5f);
    EXPECT_TRUE(w.world.IsAlive(placed));
    w.Step(0.5f);
    EXPECT_FALSE(w.world.IsAlive(placed));
    EXPECT_EQ(w.fades.size(), 1u);
}

TEST(LifeTimeSystem, DissolveWithoutDelay) {
    LifeWorld w;
    // Nothing to see and no delay: gone at once, children with it.
    const Entity plain = w.world.CreateEntity();
    const Entity child = w.world.CreateEntity();
    w.world.SetParent(child, plain);
    w.system->DissolveEntity(plain, 2.0f, 0.0f);
    EXPECT_FALSE(w.world.IsAlive(plain));
    EXPECT_FALSE(w.world.IsAlive(child));
    // Dead entities are ignored.
    w.system->DissolveEntity(plain, 2.0f, 1.0f);

    // A visible one waits a zero delay: the fade is asked for in the next update.
    const Entity seen = w.Living({0, 50.0f, 0}, true);
    w.world.AddComponent<Vant::IsVisibleComponent>(seen, Vant::IsVisibleComponent{});
    w.system->DissolveEntity(seen, 0.0f, 0.0f);
    EXPECT_EQ(w.Life(seen).type, Vant::LifeTimeType_PreDissolve);
    EXPECT_EQ(w.Life(seen).timeLimit, 0.0f);
    w.Step(0.1f);
    // A fade of no length ends the entity in the same update.
    EXPECT_EQ(w.fades, (std::vector<LifeWorld::Fade>{{seen, 0.0f}}));
    EXPECT_FALSE(w.world.IsAlive(seen));
}

} // namespace LifeTimeSystemTest
