#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/vant/action/ActionMapperStack.h"
#include "engine/vant/camera/CameraControllerSystem.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/action/ActionComponent.h"
#include "engine/vant/entity/action/FreeLookCameraActionMapper.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "engine/vant/entity/camera/CameraControllerComponents.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/math/Quaternion.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace CameraControllerSystemTest {

using Vant::CameraComponent;
using Vant::CameraControllerSystem;
using Vant::Entity;
using Vant::FollowCameraControllerComponent;
using Vant::TransformComponent;
using Vant::Math::Aabb;
using Vant::Math::Quaternion;
using Vant::Math::Vector3;

constexpr float kPi = 3.14159265f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

Quaternion Turn(const Vector3& axis, float radians) {
    return {std::cos(radians / 2), axis.x * std::sin(radians / 2), axis.y * std::sin(radians / 2),
            axis.z * std::sin(radians / 2)};
}

// A world with a hierarchy and the controller over a box whose bottom is at y = 40.
struct ControllerWorld {
    ControllerWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        world.CreateComponentManager<TransformComponent>();
        world.CreateComponentManager<CameraComponent>();
        world.CreateComponentManager<FollowCameraControllerComponent>();
        world.CreateComponentManager<Vant::FreeLookCameraControllerComponent>();
        world.CreateComponentManager<Vant::ActionComponent>();
        system = world.CreateSystem<CameraControllerSystem>(Aabb({0, 140, 0}, {1000, 100, 1000}));
    }
    Entity Placed(const Vector3& position, Quaternion orientation = {}) {
        const Entity e = world.CreateEntity();
        TransformComponent transform;
        transform.local.position = position;
        transform.local.orientation = orientation;
        transform.world = transform.local;
        world.AddComponent<TransformComponent>(e, transform);
        return e;
    }
    Entity Follower(const FollowCameraControllerComponent& follow) {
        const Entity e = Placed({});
        world.AddComponent<FollowCameraControllerComponent>(e, follow);
        return e;
    }
    const TransformComponent& Transform(Entity e) { return *world.GetComponent<TransformComponent>(e); }
    // Gives the entity a stack holding another mapper and, unless left out, a free-look mapper.
    Vant::FreeLookCameraActionMapper* Steered(Entity e, bool withMapper = true) {
        auto stack = Vant::MakeShared<Vant::ActionMapperStack>(Vant::GetAllocatorCore());
        stack->Push("other", Vant::MakeShared<Vant::ActionMapper>(Vant::GetAllocatorCore()), 0);
        Vant::FreeLookCameraActionMapper* mapper = nullptr;
        if (withMapper) {
            auto freeLook = Vant::MakeShared<Vant::FreeLookCameraActionMapper>(Vant::GetAllocatorCore());
            mapper = freeLook.get();
            stack->Push("camera", std::move(freeLook), 1);
        }
        world.AddComponent<Vant::ActionComponent>(e, Vant::ActionComponent(stack));
        return mapper;
    }

    Vant::World world;
    CameraControllerSystem* system = nullptr;
};

TEST(CameraControllerComponents, DefaultsFieldsAndDirection) {
    const FollowCameraControllerComponent follow;
    EXPECT_FALSE(follow.GetTarget().IsValid());
    EXPECT_EQ(follow.GetDistanceToTarget(), 10.0f);
    EXPECT_EQ(follow.GetMinDistanceToTarget(), 0.1f);
    EXPECT_EQ(follow.GetMaxDistanceSpeed(), 3.0f);
    EXPECT_EQ(follow.GetMaxAngularSpeed(), 6.0f);
    EXPECT_TRUE(follow.cameraLimits.IsEmpty());
    const Vant::FreeLookCameraControllerComponent freeLook;
    EXPECT_EQ(freeLook.maxLinearSpeed, 10.0f);
    EXPECT_EQ(freeLook.maxAngularSpeed, 15.0f);
    EXPECT_EQ(freeLook.freeLookMode, 2);

    Vant::TypeRegistry registry;
    Vant::RegisterCameraControllerComponentTypes(registry);
    const char* const followNames[] = {"target",
                                       "up",
                                       "distance_to_target",
                                       "min_distance_to_target",
                                       "max_distance_speed",
                                       "mode",
                                       "max_angular_speed",
                                       "pitch_angle",
                                       "yaw_angle",
                                       "max_panning",
                                       "inherit_target_orientation",
                                       "free_look_orientation",
                                       "offset",
                                       "local_offset",
                                       "camera_limits"};
    const Vant::Type* type = registry.GetType<FollowCameraControllerComponent>();
    EXPECT_EQ(type->GetFields().size(), std::size(followNames));
    for (const char* name : followNames)
        EXPECT_NE(type->FindField(name), nullptr) << name;
    EXPECT_EQ(type->FindField("distance_to_target")->GetOffset(),
              static_cast<std::int64_t>(offsetof(FollowCameraControllerComponent, distanceToTarget)));
    EXPECT_EQ(registry.GetType<Vant::FreeLookCameraControllerComponent>()->GetFields().size(), 6u);

    FollowCameraControllerComponent moved;
    moved.SetOffset({1, 2, 3});
    moved.SetTarget(Entity(5));
    EXPECT_EQ(moved.GetOffset(), Vector3()) << "a new target starts without an offset";
    moved.SetDirection({3, 4, 0});
    ExpectNear(moved.GetDirection(), {0.6f, 0.8f, 0}, "direction comes back normalised");
    moved.SetDirection({0, 0, 0});
    EXPECT_EQ(moved.pitchAngle, 0.0f);
    EXPECT_EQ(moved.yawAngle, 0.0f);
    EXPECT_EQ(moved.up, Vector3(0, 1, 0));
}

// The camera sits `distance` from the target against the direction of the angles, facing the target
// (plus the look offset), then the position offset is added.
TEST(CameraControllerSystem, FollowPlacesTheCameraAgainstTheDirection) {
    struct Case {
        const char* what;
        float pitch;
        float yaw;
        Vector3 offset;
        Vector3 localOffset;
        Vector3 position;
        Vector3 facing;
    };
    const Case cases[] = {
        {"defaults", 0, 0, {}, {}, {90, 0, 50}, {1, 0, 0}},
        {"yaw 90", 0, kPi / 2, {}, {}, {100, 0, 40}, {0, 0, 1}},
        {"pitch -45", -kPi / 4, 0, {}, {}, {100 - 7.0710678f, 7.0710678f, 50}, {0.70710678f, -0.70710678f, 0}},
        {"look offset", 0, 0, {0, 5, 0}, {}, {90, 5, 50}, {1, 0, 0}},
        {"position offset", 0, 0, {}, {0, 0, 2}, {90, 0, 52}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        const Entity target = w.Placed({100, 0, 50});
        FollowCameraControllerComponent follow;
        follow.target = target;
        follow.pitchAngle = c.pitch;
        follow.yawAngle = c.yaw;
        follow.offset = c.offset;
        follow.localOffset = c.localOffset;
        const Entity camera = w.Follower(follow);
        w.system->Update(0.1f);
        ExpectNear(w.Transform(camera).local.position, c.position, c.what);
        ExpectNear(w.Transform(camera).world.position, c.position, c.what);
        ExpectNear(w.Transform(camera).world.GetAxisX(), c.facing, c.what);
        EXPECT_EQ(w.world.GetComponent<FollowCameraControllerComponent>(camera)->distanceToTarget, 10.0f) << c.what;
    }
}

TEST(CameraControllerSystem, FollowWithoutALiveTarget) {
    ControllerWorld w;
    const Entity doomed = w.Placed({100, 0, 50});
    FollowCameraControllerComponent follow;
    follow.target = doomed;
    const Entity dead = w.Follower(follow);
    w.world.DestroyEntity(doomed);
    follow.target = Entity();
    const Entity unaimed = w.Follower(follow);
    for (Entity e : {dead, unaimed}) {
        auto* transform = w.world.GetComponentForWrite<TransformComponent>(e);
        transform->local.position = {1, 2, 3};
        transform->world.position = {-7, -7, -7};
    }
    w.system->Update(0.1f);
    EXPECT_EQ(w.Transform(dead).local.position, Vector3(1, 2, 3));
    EXPECT_EQ(w.Transform(dead).world.position, Vector3(-7, -7, -7)) << "a dead target skips the whole step";
    EXPECT_EQ(w.Transform(unaimed).local.position, Vector3(1, 2, 3));
    EXPECT_EQ(w.Transform(unaimed).world.position, Vector3(1, 2, 3)) << "no target: only the world transform";
}

TEST(CameraControllerSystem, FreeLookFliesFromTheMapperAxes) {
    ControllerWorld w;
    const Entity camera = w.Placed({1, 2, 3});
    w.world.AddComponent<Vant::FreeLookCameraControllerComponent>(camera, Vant::FreeLookCameraControllerComponent());
    const Entity child = w.Placed({0, 1, 0});
    w.world.SetParent(child, camera);
    Vant::FreeLookCameraActionMapper* mapper = w.Steered(camera);
    mapper->SetActionValue("forward_backward", 1.0f);
    w.system->Update(0.5f);
    const auto* controller = w.world.GetComponent<Vant::FreeLookCameraControllerComponent>(camera);
    EXPECT_EQ(controller->linearSpeed, 10.0f);
    ExpectNear(w.Transform(camera).world.position, {6, 2, 3}, "5 along the local X axis");
    ExpectNear(w.Transform(child).world.position, {6, 3, 3}, "the child follows at once");

    // Strafing runs along the local Z axis; turning left-right yaws about the world's up axis.
    mapper->SetActionValue("forward_backward", 0.0f);
    mapper->SetActionValue("strafe_left_right", -1.0f);
    mapper->SetActionValue("left_right", 0.2f);
    w.system->Update(0.5f);
    EXPECT_EQ(controller->linearSpeed, -10.0f);
    EXPECT_EQ(controller->yawSpeed, 3.0f);
    EXPECT_EQ(controller->pitchSpeed, 0.0f);
    ExpectNear(w.Transform(camera).world.position, {6, 2, -2}, "5 against the local Z axis");
    ExpectNear(w.Transform(camera).world.GetAxisX(), {std::cos(-1.5f), 0, -std::sin(-1.5f)}, "turned by -1.5 rad");
}

TEST(CameraControllerSystem, FreeLookNeedsItsMapper) {
    ControllerWorld w;
    const Entity bare = w.Placed({1, 2, 3});
    const Entity otherMapper = w.Placed({1, 2, 3});
    for (Entity e : {bare, otherMapper})
        w.world.AddComponent<Vant::FreeLookCameraControllerComponent>(e, Vant::FreeLookCameraControllerComponent());
    w.Steered(otherMapper, false);
    w.system->Update(0.5f);
    for (Entity e : {bare, otherMapper}) {
        EXPECT_EQ(w.Transform(e).local.position, Vector3(1, 2, 3));
        EXPECT_EQ(w.world.GetComponent<Vant::FreeLookCameraControllerComponent>(e)->linearSpeed, 0.0f);
    }
    ASSERT_NE(w.world.GetComponent<Vant::ActionComponent>(otherMapper), nullptr);
    EXPECT_EQ(Vant::FindFreeLookCameraActionMapper(*w.world.GetComponent<Vant::ActionComponent>(otherMapper)->stack),
              nullptr);
}

// With an input mode the mapper zooms and turns the camera around the target.
TEST(CameraControllerSystem, FollowByInput) {
    struct Case {
        const char* what;
        float zoom;
        bool inherit;
        float distance;
        Vector3 position;
        Vector3 facing;
    };
    const Case cases[] = {
        {"zoom in past the minimum", 5.0f, false, 0.1f, {99.9f, 0, 50}, {1, 0, 0}},
        {"zoom out", -1.0f, false, 13.0f, {87, 0, 50}, {1, 0, 0}},
        {"relative to the target's turn", 0.0f, true, 10.0f, {100, 0, 60}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        const Entity target = w.Placed({100, 0, 50}, Turn({0, 1, 0}, kPi / 2));
        FollowCameraControllerComponent follow;
        follow.target = target;
        follow.mode = 2;
        follow.inheritTargetOrientation = c.inherit;
        const Entity camera = w.Follower(follow);
        w.Steered(camera)->SetActionValue("distance", c.zoom);
        w.system->Update(0.1f);
        EXPECT_NEAR(w.world.GetComponent<FollowCameraControllerComponent>(camera)->distanceToTarget, c.distance, 1e-5f)
            << c.what;
        ExpectNear(w.Transform(camera).world.position, c.position, c.what);
        ExpectNear(w.Transform(camera).world.GetAxisX(), c.facing, c.what);
    }

    // Without the mapper the camera stays, but its world transform is brought up to date.
    ControllerWorld w;
    const Entity target = w.Placed({100, 0, 50});
    FollowCameraControllerComponent follow;
    follow.target = target;
    follow.mode = 2;
    const Entity camera = w.Follower(follow);
    w.world.GetComponentForWrite<TransformComponent>(camera)->local.position = {1, 2, 3};
    w.system->Update(0.1f);
    EXPECT_EQ(w.Transform(camera).world.position, Vector3(1, 2, 3));
}

// Mode 2 yaws about the world's up axis, so a pitched camera keeps its elevation; other modes yaw
// about the camera's own tilted axis.
TEST(CameraControllerSystem, RotateModes) {
    const Quaternion pitched = Turn({0, 0, 1}, kPi / 4);
    const Quaternion world = CameraControllerSystem::Rotate(2, pitched, kPi / 2, 0);
    const Quaternion own = CameraControllerSystem::Rotate(0, pitched, kPi / 2, 0);
    ExpectNear(world * Vector3(1, 0, 0), {0, 0.70710678f, -0.70710678f}, "mode 2");
    ExpectNear(own * Vector3(1, 0, 0), {0, 0, -1}, "own axes");
    // The pitch turns about the camera's own Z in both modes.
    ExpectNear(CameraControllerSystem::Rotate(2, Quaternion(), 0, kPi / 2) * Vector3(1, 0, 0), {0, 1, 0}, "pitch");
    ExpectNear(CameraControllerSystem::Rotate(1, Quaternion(), 0, kPi / 2) * Vector3(1, 0, 0), {0, 1, 0}, "pitch");
}

// The far clip becomes the distance along the farthest corner ray to the bottom of the world box.
TEST(CameraControllerSystem, FarClipFitsTheGround) {
    auto* minimum = Vant::ConfigVarRegistry::GetInstance()->Find("camera_far_clip_min_distance");
    ASSERT_NE(minimum, nullptr);
    struct Case {
        const char* what;
        float height;
        float tilt; // about X; negative looks down
        const char* minimumText;
        float far;
    };
    // Looking down 45 degrees from 60 above the ground, the top corners' rays run down at
    // 0.7071 (1 - tan(fov/2)) over their length: about 189.6 to the ground.
    const float t = std::tan(0.3925f);
    const float cornerLength = std::sqrt(1.7777778f * t * 1.7777778f * t + t * t + 1.0f);
    const float drop = 0.70710678f * (1.0f - t) / cornerLength;
    const float nearDrop = 0.1f * 0.70710678f * (1.0f - t); // the ray starts on the near plane
    const float looking45 = (60.0f - nearDrop) / drop;
    const Case cases[] = {
        {"45 degrees down", 100.0f, -kPi / 4, "0", looking45},
        {"above the horizon", 100.0f, kPi / 4, "0", 300.0f},
        {"too far", 1000.0f, -kPi / 4, "0", 300.0f},
        {"minimum raises a near ground", 45.0f, -kPi / 2, "50", 50.0f},
        {"minimum leaves no ground at the maximum", 100.0f, kPi / 4, "50", 300.0f},
    };
    for (const Case& c : cases) {
        minimum->SetFromString(Vant::UtfStringView(c.minimumText));
        ControllerWorld w;
        CameraComponent camera;
        camera.SetTransform({0, c.height, 0}, Turn({1, 0, 0}, c.tilt));
        w.system->FitFarClip(camera);
        EXPECT_NEAR(camera.GetFarClipDistance(), c.far, 0.05f) << c.what;
        EXPECT_TRUE(camera.flags & CameraComponent::kChangedFlag) << c.what;
    }
    minimum->ResetToDefault();

    ControllerWorld w;
    CameraComponent orthographic;
    orthographic.SetProjectionType(CameraComponent::kOrthographic);
    orthographic.farClip = 7.0f;
    w.system->FitFarClip(orthographic);
    EXPECT_EQ(orthographic.GetFarClipDistance(), 7.0f) << "only perspective cameras are fitted";
}

// An orthographic camera 4 wide seen from (-10, 0, 0): its footprint spans x -12..-8.
TEST(CameraControllerSystem, OrthographicFootprintIsKeptInTheBox) {
    struct Case {
        const char* what;
        Aabb box;
        bool onChild;
        Vector3 position;
    };
    const Case cases[] = {
        {"3 past +x", Aabb({-15.5f, 0, 0}, {4.5f, 10, 10}), false, {-13, 0, 0}},
        {"2 past -x", Aabb({0, 0, 0}, {10, 10, 10}), false, {-8, 0, 0}},
        {"inside", Aabb({-10, 0, 0}, {5, 10, 10}), false, {-10, 0, 0}},
        {"wider than the box: centred", Aabb({-30, 0, 0}, {1, 10, 10}), false, {-30, 0, 0}},
        {"3 past +x, camera on a child", Aabb({-15.5f, 0, 0}, {4.5f, 10, 10}), true, {-13, 0, 0}},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        const Entity target = w.Placed({0, 0, 0});
        FollowCameraControllerComponent follow;
        follow.target = target;
        follow.cameraLimits = c.box;
        const Entity rig = w.Follower(follow);
        CameraComponent lens;
        lens.SetProjectionType(CameraComponent::kOrthographic);
        lens.SetAspectRatio(1.0f);
        lens.SetOrthoHeight(4.0f);
        Entity holder = rig;
        if (c.onChild) {
            holder = w.Placed({5, 5, 5});
            w.world.SetParent(holder, rig);
        }
        w.world.AddComponent<CameraComponent>(holder, lens);
        w.system->Update(0.1f);
        ExpectNear(w.Transform(holder).world.position, c.position, c.what);
        if (c.onChild)
            ExpectNear(w.Transform(rig).world.position, {-10, 0, 0}, c.what);
    }
}

} // namespace CameraControllerSystemTest
