#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/bezier/BezierMovementComponent.h"
#include "engine/vant/entity/bezier/BezierMovementSystem.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "engine/vant/entity/event/MoveEndEvent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/event/WorldEventNode.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace BezierMovementTest {

using Vant::BezierMovementComponent;
using Vant::Entity;
using Vant::Math::Quaternion;
using Vant::Math::Transform;
using Vant::Math::TransformBezierCurve;
using Vant::Math::TransformBezierPath;
using Vant::Math::Vector3;

// A straight curve with its handles at the thirds, so that the parameter runs evenly.
TransformBezierCurve Straight(Vector3 from, Vector3 to) {
    TransformBezierCurve curve;
    curve.start_point.position = from;
    curve.end_point.position = to;
    curve.start_handle = from + (to - from) * (1.0f / 3.0f);
    curve.end_handle = from + (to - from) * (2.0f / 3.0f);
    return curve;
}

TransformBezierPath PathOf(std::initializer_list<TransformBezierCurve> curves) {
    TransformBezierPath path;
    for (const TransformBezierCurve& curve : curves)
        path.curves.push_back(curve);
    return path;
}

// A world with the Bezier system run step by step; the transform system's part (world from local)
// is played by the fixture, and MoveEndEvents are recorded as they are dispatched.
struct BezierWorld {
    BezierWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        system = world.CreateSystem<Vant::BezierMovementSystem>();
        executor.AddSystem(system);
        world.GetEntityEventBus().GetSystemBus().GetOrCreateQueue<Vant::MoveEndEvent>();
        Vant::WorldEventNode::AttachToBus(&world.GetEntityEventBus(), &listener);
        listener.Subscribe<Vant::MoveEndEvent>(
            [this](Vant::MoveEndEvent& ended) { ends.push_back(ended.GetEntity()); });
    }

    Entity Mover(const BezierMovementComponent& movement) {
        const Entity e = world.CreateEntity();
        world.AddComponent<Vant::TransformComponent>(e, Vant::TransformComponent{});
        world.AddComponent<BezierMovementComponent>(e, movement);
        return e;
    }
    BezierMovementComponent& Movement(Entity e) { return *world.GetComponentForWrite<BezierMovementComponent>(e); }
    const Transform& Local(Entity e) { return world.GetComponent<Vant::TransformComponent>(e)->local; }
    void Step(float dt) {
        executor.Execute(dt);
        Vant::EventDispatchSystem::Update(world.GetEntityEventBus(), 0.0f);
        world.ForEach<Vant::TransformComponent>(
            [](Entity, Vant::TransformComponent& transform) { transform.world = transform.local; });
    }

    Vant::World world;
    Vant::BezierMovementSystem* system = nullptr;
    Vant::InOrderWorldExecutor executor;
    Vant::WorldEventNode listener;
    std::vector<Entity> ends;
};

// Ten units at speed 2 in steps of half a second: about one unit per update, and the end with its
// event in the tenth or eleventh update. The component is then back at the start, not moving.
TEST(BezierMovementSystem, StraightCurveOfLengthTenEndsWithAnEvent) {
    BezierWorld w;
    const BezierMovementComponent movement(PathOf({Straight({0, 0, 0}, {10, 0, 0})}), false, 2.0f, false);
    ASSERT_EQ(movement.curve_length.size(), 1u);
    EXPECT_NEAR(movement.curve_length[0], 10.0f, 1e-3f);
    const Entity e = w.Mover(movement);
    int endedAt = 0;
    for (int step = 1; step <= 12 && endedAt == 0; ++step) {
        w.Step(0.5f);
        if (!w.ends.empty()) {
            endedAt = step;
            break;
        }
        EXPECT_NEAR(w.Local(e).position.x, static_cast<float>(step), 2e-3f) << step;
        EXPECT_TRUE(w.Movement(e).moving);
    }
    EXPECT_TRUE(endedAt == 10 || endedAt == 11) << endedAt;
    EXPECT_EQ(w.ends, std::vector<Entity>{e});
    const BezierMovementComponent& ended = w.Movement(e);
    EXPECT_FALSE(ended.moving);
    EXPECT_EQ(ended.current_curve_idx, 0u);
    EXPECT_EQ(ended.current_curve_interp, 0.0f);
    EXPECT_EQ(ended.current_curve_distance, 0.0f);
    EXPECT_EQ(w.Local(e).position, Vector3(10, 0, 0));

    // Stopped: further updates change nothing and post nothing.
    w.Step(0.5f);
    EXPECT_EQ(w.ends.size(), 1u);
    EXPECT_EQ(w.Local(e).position, Vector3(10, 0, 0));
}

// What remains of a step past the end of a curve carries onto the next one, even when the curves
// do not join.
TEST(BezierMovementComponent, StepContinuesOntoTheNextCurve) {
    BezierMovementComponent movement(PathOf({Straight({0, 0, 0}, {1, 0, 0}), Straight({5, 0, 0}, {6, 0, 0})}), false,
                                     1.0f, false);
    ASSERT_TRUE(movement.Advance(0.75f));
    EXPECT_EQ(movement.current_curve_idx, 0u);
    EXPECT_NEAR(movement.current_curve_distance, 0.75f, 1e-4f);
    EXPECT_NEAR(movement.GetProgress(), 0.375f, 1e-4f);
    const auto reached = movement.Advance(0.5f);
    ASSERT_TRUE(reached);
    EXPECT_EQ(movement.current_curve_idx, 1u);
    EXPECT_NEAR(movement.current_curve_distance, 0.25f, 1e-4f);
    EXPECT_NEAR(reached->position.x, 5.25f, 1e-3f);
    // Too small a step, or the end of a path that does not loop: nothing.
    EXPECT_FALSE(movement.Advance(1.0e-7f));
    EXPECT_FALSE(movement.Advance(2.0f));
}

// A looped path goes back to its first curve and never ends; a looped path without length does
// not hang the step.
TEST(BezierMovementSystem, LoopedPathNeverEnds) {
    BezierWorld w;
    const Entity e = w.Mover(BezierMovementComponent(
        PathOf({Straight({0, 0, 0}, {1, 0, 0}), Straight({1, 0, 0}, {1, 0, 1})}), true, 1.5f, false));
    bool backOnFirst = false;
    std::uint64_t lastIndex = 0;
    for (int step = 0; step < 20; ++step) {
        w.Step(0.25f);
        const std::uint64_t index = w.Movement(e).current_curve_idx;
        backOnFirst = backOnFirst || (lastIndex == 1 && index == 0);
        lastIndex = index;
        EXPECT_TRUE(w.Movement(e).moving);
    }
    EXPECT_TRUE(backOnFirst);
    EXPECT_TRUE(w.ends.empty());

    BezierMovementComponent point(PathOf({Straight({0, 0, 0}, {0, 0, 0})}), true, 1.0f, false);
    EXPECT_FALSE(point.Advance(1.0f));

    // A step of many laps lands where the remainder of one lap would.
    BezierMovementComponent ring(PathOf({Straight({0, 0, 0}, {1, 0, 0}), Straight({1, 0, 0}, {0, 0, 0})}), true, 1.0f,
                                 false);
    const auto far = ring.Advance(1000.5f);
    ASSERT_TRUE(far);
    EXPECT_NEAR(far->position.x, 0.5f, 1e-2f);
}

// No distance to travel this step: the entity is put on the end of the last curve, with that
// point's orientation and scale, and the movement ends at once.
TEST(BezierMovementSystem, StandingStillEndsOnTheLastPoint) {
    for (float speed : {0.0f, 1.0e-7f}) {
        BezierWorld w;
        TransformBezierCurve last = Straight({1, 0, 0}, {3, 0, 0});
        last.end_point.scale = Vector3(2, 2, 2);
        last.end_point.orientation = Quaternion(0, 0, 0, 2); // stored unnormalised
        const Entity e =
            w.Mover(BezierMovementComponent(PathOf({Straight({0, 0, 0}, {1, 0, 0}), last}), false, speed, false));
        w.Step(1.0f);
        EXPECT_EQ(w.ends, std::vector<Entity>{e}) << speed;
        EXPECT_EQ(w.Local(e).position, Vector3(3, 0, 0));
        EXPECT_EQ(w.Local(e).scale, Vector3(2, 2, 2));
        EXPECT_EQ(w.Local(e).orientation, Quaternion(0, 0, 0, 1));
        EXPECT_FALSE(w.Movement(e).moving);
    }
}

// From start speed 1 to max speed 5: 1 at the start, 3 halfway, nearly 5 at the end.
TEST(BezierMovementSystem, SpeedRampsSmoothly) {
    struct Case {
        float travelledBefore;
        float expectedSpeed;
        float tolerance;
    };
    for (const Case& c : {Case{0.0f, 1.0f, 1e-3f}, Case{5.0f, 3.0f, 1e-2f}, Case{9.9f, 5.0f, 1e-2f}}) {
        BezierWorld w;
        BezierMovementComponent movement(PathOf({Straight({0, 0, 0}, {10, 0, 0})}), false, 5.0f, false);
        movement.SetStartSpeed(1.0f);
        if (c.travelledBefore > 0.0f) {
            ASSERT_TRUE(movement.Advance(c.travelledBefore));
        }
        const Entity e = w.Mover(movement);
        const float before = w.Movement(e).current_curve_distance;
        w.Step(0.01f);
        EXPECT_NEAR((w.Movement(e).current_curve_distance - before) / 0.01f, c.expectedSpeed, c.tolerance)
            << c.travelledBefore;
    }
}

// With "calculate_dir" the entity's X axis points along its travel; without it the curve's own
// orientations are used.
TEST(BezierMovementSystem, FacingTheDirectionOfTravel) {
    const float half = std::sqrt(0.5f);
    const Quaternion quarterTurnY(half, 0.0f, half, 0.0f);
    struct Case {
        Vector3 to;
        bool calculateDir;
        Vector3 axisX;
    };
    for (const Case& c : {Case{{10, 0, 0}, true, {1, 0, 0}}, Case{{10, 0, 10}, true, {half, 0, half}},
                          Case{{10, 0, 0}, false, {0, 0, -1}}}) {
        BezierWorld w;
        TransformBezierCurve curve = Straight({0, 0, 0}, c.to);
        curve.start_point.orientation = quarterTurnY;
        curve.end_point.orientation = quarterTurnY;
        const Entity e = w.Mover(BezierMovementComponent(PathOf({curve}), false, 1.0f, c.calculateDir));
        w.Step(0.5f);
        w.Step(0.5f);
        const Vector3 axis = w.Local(e).GetAxisX();
        EXPECT_NEAR(axis.x, c.axisX.x, 1e-4f) << c.calculateDir;
        EXPECT_NEAR(axis.y, c.axisX.y, 1e-4f);
        EXPECT_NEAR(axis.z, c.axisX.z, 1e-4f);
    }
}

// An end orientation that is the negation of the start one is the same rotation, kept all along.
TEST(BezierMovementSystem, NegatedEndOrientationKeepsTheRotation) {
    BezierWorld w;
    const float half = std::sqrt(0.5f);
    TransformBezierCurve curve = Straight({0, 0, 0}, {4, 0, 0});
    curve.start_point.orientation = Quaternion(half, 0, 0, half);
    curve.end_point.orientation = Quaternion(-half, 0, 0, -half);
    const Entity e = w.Mover(BezierMovementComponent(PathOf({curve}), false, 1.0f, false));
    for (int step = 0; step < 3; ++step) {
        w.Step(1.0f);
        const Quaternion q = w.Local(e).orientation;
        EXPECT_NEAR(std::fabs(q.Dot(curve.start_point.orientation)), 1.0f, 1e-5f) << step;
    }
}

// A component that is not moving is left alone; a moving one with no curves stops with one event
// and nothing read; a path brought in without its lengths is measured before it is travelled.
TEST(BezierMovementSystem, StoppedEmptyAndUnmeasuredComponents) {
    BezierWorld w;
    BezierMovementComponent parked(PathOf({Straight({0, 0, 0}, {10, 0, 0})}), false, 2.0f, false);
    parked.moving = false;
    const Entity still = w.Mover(parked);
    BezierMovementComponent empty;
    empty.moving = true;
    empty.speed = empty.max_speed = empty.start_speed = 1.0f;
    const Entity nothing = w.Mover(empty);
    BezierMovementComponent unmeasured;
    unmeasured.bezier_path = PathOf({Straight({0, 0, 0}, {10, 0, 0})});
    unmeasured.moving = true;
    unmeasured.speed = unmeasured.max_speed = unmeasured.start_speed = 2.0f;
    const Entity loaded = w.Mover(unmeasured);

    w.Step(0.5f);
    w.Step(0.5f);
    EXPECT_EQ(w.Local(still).position, Vector3(0, 0, 0));
    EXPECT_EQ(w.Movement(still).current_curve_distance, 0.0f);
    EXPECT_EQ(w.ends, std::vector<Entity>{nothing});
    EXPECT_FALSE(w.Movement(nothing).moving);
    ASSERT_EQ(w.Movement(loaded).curve_length.size(), 1u);
    EXPECT_NEAR(w.Local(loaded).position.x, 2.0f, 2e-3f);
}

TEST(BezierMovementSystem, ReflectedRecords) {
    Vant::TypeRegistry registry;
    Vant::RegisterBezierMovementTypes(registry);
    struct Case {
        const char* name;
        std::uint32_t hash;
    };
    for (const Case& c : {Case{"TransformBezierCurve", 0xC57AF0D3u}, Case{"TransformBezierPath", 0xFE7C761Fu},
                          Case{"BezierMovementComponent", 0x9F0F3002u}, Case{"BezierMovementSystem", 0x802ADA06u}}) {
        const Vant::Type* type = registry.FindType(Vant::TypeHash(c.hash));
        ASSERT_NE(type, nullptr) << c.name;
        EXPECT_STREQ(type->GetName(), c.name);
    }
    const Vant::Type* component = registry.FindTypeByName("BezierMovementComponent");
    EXPECT_EQ(component->GetFields().size(), 11u);
    EXPECT_STREQ(registry.FindTypeByName("TransformBezierPath")->FindField("curves")->GetType()->GetName(),
                 "Vector_TransformBezierCurve");
    EXPECT_STREQ(component->FindField("curve_length")->GetType()->GetName(), "Vector_float");
    Vant::BezierMovementSystem system;
    EXPECT_EQ(system.GetTypeHash(), Vant::TypeHash(0x802ADA06u));
}

} // namespace BezierMovementTest
