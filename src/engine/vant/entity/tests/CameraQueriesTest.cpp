#include <gtest/gtest.h>

#include <cmath>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "engine/vant/entity/camera/CameraQueries.h"
#include "vuz/vant/math/Quaternion.h"
#include "vuz/vant/math/Transform.h"

namespace CameraQueriesTest {

using Vant::CameraComponent;
using Vant::Entity;
using Vant::Math::Quaternion;
using Vant::Math::Vector3;

// A camera at `position` looking along its -Z (identity orientation: towards -Z of the world).
CameraComponent PlacedCamera(Vector3 position, Quaternion orientation = {}) {
    CameraComponent camera;
    camera.SetTransform(position, orientation);
    return camera;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(CameraComponent, PerspectiveProjectionAndScreenMapping) {
    CameraComponent camera = PlacedCamera({0, 0, 10});
    EXPECT_FLOAT_EQ(camera.projection(1, 1), 1.0f / std::tan(0.3925f));
    EXPECT_FLOAT_EQ(camera.projection(3, 2), -1.0f);

    float x = 0, y = 0;
    EXPECT_TRUE(camera.WorldToScreen({0, 0, 0}, x, y)) << "straight ahead";
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
    EXPECT_FALSE(camera.WorldToScreen({0, 0, 20}, x, y)) << "straight behind fails the near plane";
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
    EXPECT_TRUE(camera.WorldToScreen({0, 1, 0}, x, y));
    EXPECT_LT(y, 0.5f) << "up on the screen is a smaller y";

    // The ray through the centre starts on the near plane and runs along the view.
    Vector3 origin, direction;
    camera.ScreenToRay(0.5f, 0.5f, origin, direction);
    ExpectNear(origin, {0, 0, 9.9f}, "centre ray origin");
    ExpectNear(direction, {0, 0, -1}, "centre ray direction");
    // A corner ray points at the matching far corner.
    camera.ScreenToRay(1.0f, 0.0f, origin, direction);
    Vector3 toCorner = camera.worldCorners[4] - origin;
    toCorner.Normalize();
    ExpectNear(direction, toCorner, "top-right ray");
    ExpectNear(camera.worldCorners[0], {1.7777778f * std::tan(0.3925f) * 0.1f, std::tan(0.3925f) * 0.1f, 9.9f},
               "near top-right corner");
}

TEST(CameraComponent, OrthographicSettersAndOverride) {
    CameraComponent camera;
    camera.flags = 0;
    camera.SetAspectRatio(2.0f);
    camera.SetOrthoWidth(10.0f);
    EXPECT_EQ(camera.orthoHeight, 5.0f);
    EXPECT_TRUE(camera.flags & CameraComponent::kChangedFlag);
    camera.SetProjectionType(CameraComponent::kOrthographic);
    camera.SetTransform({0, 0, 0}, {});
    ExpectNear(camera.worldCorners[0], {5, 2.5f, -0.1f}, "orthographic near corner");
    ExpectNear(camera.worldCorners[6], {-5, -2.5f, -100}, "orthographic far corner");

    // Projection type 2 keeps the matrix but still moves the view.
    const Vant::Math::Matrix4 kept = camera.projection;
    camera.SetProjectionType(2);
    camera.SetTransform({1, 2, 3}, {});
    EXPECT_EQ(camera.projection, kept);
    EXPECT_FLOAT_EQ(camera.view(0, 3), -1.0f);

    Vant::Math::Frustum replacement;
    replacement.planes[0].distance = 42.0f;
    camera.SetCullingFrustumOverride(&replacement);
    EXPECT_EQ(camera.GetCullingFrustum().planes[0].distance, 42.0f);
    camera.SetCullingFrustumOverride(nullptr);
    EXPECT_NE(camera.GetCullingFrustum().planes[0].distance, 42.0f);
}

struct CameraWorld {
    CameraWorld() { world.CreateComponentManager<CameraComponent>(); }
    Entity AddCamera(const CameraComponent& camera) {
        const Entity e = world.CreateEntity();
        world.AddComponent<CameraComponent>(e, camera);
        return e;
    }
    Vant::World world;
};

TEST(CameraQueries, ActiveWorldCamerasOnly) {
    CameraWorld w;
    EXPECT_EQ(Vant::GetActiveCamera(w.world).first, nullptr);
    EXPECT_FALSE(Vant::GetActiveCamera(w.world).second.IsValid());
    EXPECT_EQ(Vant::CollectActiveCameraFrustums(w.world).GetCount(), 0u);
    EXPECT_FALSE(Vant::IsSphereVisibleByActiveCameras(w.world, {0, 0, 0}, 1.0f)) << "no camera sees nothing";

    CameraComponent minimap = PlacedCamera({0, 0, 10});
    minimap.cameraId = 1;
    w.AddCamera(minimap);
    CameraComponent inactive = PlacedCamera({0, 0, 10});
    inactive.SetActive(false);
    w.AddCamera(inactive);
    EXPECT_EQ(Vant::CollectActiveCameraFrustums(w.world).GetCount(), 0u);

    const Entity first = w.AddCamera(PlacedCamera({0, 0, 10}));
    const Entity second = w.AddCamera(PlacedCamera({0, 0, -10}, Quaternion(0, 0, 1, 0)));
    // Never placed: its zero planes would take in every point. Visited first, so no query returns it.
    w.AddCamera(CameraComponent());
    EXPECT_EQ(Vant::GetActiveCamera(w.world).second, first) << "the one stored first is visited last";
    EXPECT_EQ(Vant::GetActiveCameraForWrite(w.world).second, first);
    const Vant::CameraFrustums frustums = Vant::CollectActiveCameraFrustums(w.world);
    ASSERT_EQ(frustums.GetCount(), 2u);
    // The second camera (stored last) comes first; it looks towards +Z from z = -10.
    EXPECT_GT(frustums[0].planes[0].normal.z, 0.99f) << "near plane faces +Z";
    EXPECT_LT(frustums[1].planes[0].normal.z, -0.99f) << "near plane faces -Z";
    w.world.GetComponentForWrite<CameraComponent>(second)->SetActive(false);
    EXPECT_EQ(Vant::CollectActiveCameraFrustums(w.world).GetCount(), 1u);
}

TEST(CameraQueries, SphereVisibility) {
    Vant::CameraFrustums frustums;
    frustums.Add(PlacedCamera({0, 0, 10}).frustum);
    struct Case {
        const char* what;
        Vector3 centre;
        float radius;
        bool visible;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 0}, 0.1f, true},
        {"behind", {0, 0, 20}, 0.1f, false},
        {"beyond the far plane", {0, 0, -95}, 0.1f, false},
        {"beyond the far plane by less than the radius", {0, 0, -90.05f}, 0.1f, true},
        {"far off to the side", {100, 0, 0}, 0.1f, false},
        {"off to the side but large", {100, 0, 0}, 200.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustums.IsSphereVisible(c.centre, c.radius), c.visible) << c.what;
}

} // namespace CameraQueriesTest
