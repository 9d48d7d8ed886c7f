#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/spatial/OctreeSystem.h"
#include "engine/vant/spatial/QueryShapes.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"

namespace OctreeQueryPropertyTest {

using Vant::BoundsComponent;
using Vant::Entity;
using Vant::OctreeSystem;
using Vant::SpatialQueryBatch;
using Vant::Vector;
using Vant::Math::Aabb;
using Vant::Math::Cylinder;
using Vant::Math::Frustum;
using Vant::Math::Plane;
using Vant::Math::Sphere;
using Vant::Math::Vector3;

const Aabb kPropertyWorld({100, 0, -50}, {512, 64, 512});

// The one-box tests, written out plainly.
bool ScanBox(const Aabb& q, const Aabb& b) {
    for (int a = 0; a < 3; ++a)
        if (std::fabs(q.center[a] - b.center[a]) > q.halfExtents[a] + b.halfExtents[a])
            return false;
    return true;
}
bool ScanSphere(const Sphere& s, const Aabb& b) {
    float d2 = 0.0f;
    for (int a = 0; a < 3; ++a) {
        const float p = std::min(b.center[a] + b.halfExtents[a], std::max(b.center[a] - b.halfExtents[a], s.center[a]));
        d2 += (p - s.center[a]) * (p - s.center[a]);
    }
    return d2 < s.radius * s.radius;
}
bool ScanFrustum(const Frustum& f, const Aabb& b) {
    for (const Plane& p : f.planes) {
        const float dist = p.normal.x * b.center.x + p.normal.y * b.center.y + (p.normal.z * b.center.z + p.distance);
        const float spread = std::fabs(p.normal.x * b.halfExtents.x) + std::fabs(p.normal.y * b.halfExtents.y) +
                             std::fabs(p.normal.z * b.halfExtents.z);
        if (dist < -spread)
            return false;
    }
    return true;
}

bool PropertyKeeps(Entity e) { return e.GetIndex() % 3 != 0; }

class OctreeQueries : public ::testing::Test {
protected:
    OctreeQueries() : random(2024) {
        auto owned = Vant::MakeShared<OctreeSystem>(Vant::GetAllocatorCore(), kPropertyWorld, 4u);
        system = owned.get();
        EXPECT_TRUE(world.AddSystem(Vant::SharedPtr<Vant::System>(owned)));
        const auto id = static_cast<std::int32_t>(
            world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<BoundsComponent>()));
        // Mostly small boxes (deep octants), some large ones (straddling), some empty.
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f), small(0.0f, 4.0f), large(10.0f, 200.0f);
        for (int i = 0; i < 3000; ++i) {
            const Vector3 half = i % 10 == 0 ? Vector3(large(random), small(random), large(random))
                                             : Vector3(small(random), small(random), small(random));
            Vector3 centre;
            for (int a = 0; a < 3; ++a) {
                const float room = std::max(0.0f, kPropertyWorld.halfExtents[a] - half[a]);
                centre[a] = kPropertyWorld.center[a] + unit(random) * room;
            }
            Aabb box(centre, i % 97 == 0 ? Vector3(-1, -1, -1) : half);
            const Entity e = world.CreateEntity();
            static_cast<BoundsComponent*>(world.GetEcs().AddComponentDefault(e, id))->worldAabb = box;
            boxes.emplace_back(e, box);
        }
        system->Update(0.0f);
    }

    Vector3 Anywhere() {
        std::uniform_real_distribution<float> unit(-1.1f, 1.1f);
        return Vector3(kPropertyWorld.center.x + unit(random) * kPropertyWorld.halfExtents.x,
                       kPropertyWorld.center.y + unit(random) * kPropertyWorld.halfExtents.y,
                       kPropertyWorld.center.z + unit(random) * kPropertyWorld.halfExtents.z);
    }
    Aabb RandomBox() {
        std::uniform_real_distribution<float> size(0.0f, 120.0f);
        return Aabb(Anywhere(), Vector3(size(random), size(random) * 0.3f, size(random)));
    }
    Sphere RandomSphere() {
        std::uniform_real_distribution<float> size(0.0f, 150.0f);
        return Sphere{size(random), Anywhere()};
    }
    // Six planes around a point, each at some distance from it and turned at random.
    Frustum RandomFrustum() {
        std::normal_distribution<float> normal(0.0f, 1.0f);
        std::uniform_real_distribution<float> reach(5.0f, 200.0f);
        const Vector3 inside = Anywhere();
        Frustum f;
        for (Plane& p : f.planes) {
            Vector3 n(normal(random), normal(random), normal(random));
            n = n / std::sqrt(n.Dot(n));
            p = Plane{n, -n.Dot(inside) + reach(random)};
        }
        return f;
    }
    Cylinder RandomCylinder() {
        std::normal_distribution<float> normal(0.0f, 1.0f);
        std::uniform_real_distribution<float> radius(0.0f, 30.0f), length(0.0f, 600.0f);
        Vector3 d(normal(random), normal(random) * 0.2f, normal(random));
        d = d / std::sqrt(d.Dot(d));
        return Cylinder{d, Anywhere(), radius(random), length(random)};
    }

    template <class Shape, class Test> std::vector<Entity> Scan(const Shape& shape, Test test, bool filtered) const {
        std::vector<Entity> out;
        for (const auto& [e, box] : boxes)
            if (test(shape, box) && (!filtered || PropertyKeeps(e)))
                out.push_back(e);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Entity> Sorted(const Vector<Entity>& found) {
        std::vector<Entity> out(found.begin(), found.end());
        std::sort(out.begin(), out.end());
        EXPECT_EQ(std::adjacent_find(out.begin(), out.end()), out.end()) << "an entity listed twice";
        return out;
    }

    const Vant::SpatialQueryFilter filter = [](Entity e, const Vant::SoABounds&, std::uint32_t) {
        return PropertyKeeps(e) ? Vant::QueryFilterResult::Keep : Vant::QueryFilterResult::Drop;
    };
    std::mt19937 random;
    Vant::World world;
    OctreeSystem* system = nullptr;
    std::vector<std::pair<Entity, Aabb>> boxes;
};

TEST_F(OctreeQueries, SingleShapesFindWhatAScanFinds) {
    std::size_t hits = 0;
    for (int round = 0; round < 60; ++round) {
        const Aabb box = RandomBox();
        const Sphere sphere = RandomSphere();
        const Frustum frustum = RandomFrustum();
        const Cylinder cylinder = RandomCylinder();
        for (bool filtered : {false, true}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " filtered " << filtered);
            Vector<Entity> found;
            filtered ? system->FindInBox(found, box, filter) : system->FindInBox(found, box);
            EXPECT_EQ(Sorted(found), Scan(box, ScanBox, filtered));
            hits += found.size();
            found.clear();
            filtered ? system->FindInSphere(found, sphere, filter) : system->FindInSphere(found, sphere);
            EXPECT_EQ(Sorted(found), Scan(sphere, ScanSphere, filtered));
            hits += found.size();
            found.clear();
            filtered ? system->FindInFrustum(found, frustum, filter) : system->FindInFrustum(found, frustum);
            EXPECT_EQ(Sorted(found), Scan(frustum, ScanFrustum, filtered));
            hits += found.size();
        }
        Vector<Entity> found;
        system->FindInCylinder(found, cylinder);
        EXPECT_EQ(Sorted(found), Scan(cylinder, Vant::Math::CylinderIntersectsAabb, false)) << "round " << round;
        hits += found.size();
    }
    EXPECT_GT(hits, 1000u); // the shapes do meet things
}

TEST_F(OctreeQueries, BatchesFindWhatAScanFindsPerShape) {
    SpatialQueryBatch<Aabb> boxBatch;
    SpatialQueryBatch<Sphere> sphereBatch;
    SpatialQueryBatch<Frustum> frustumBatch;
    for (int i = 0; i < 70; ++i) {
        boxBatch.shapes.push_back(RandomBox());
        sphereBatch.shapes.push_back(RandomSphere());
        frustumBatch.shapes.push_back(RandomFrustum());
    }
    for (bool filtered : {false, true}) {
        SCOPED_TRACE(filtered);
        boxBatch.results.assign(70, {});
        sphereBatch.results.assign(70, {});
        frustumBatch.results.assign(70, {});
        if (filtered) {
            system->FindInBoxes(boxBatch, filter);
            system->FindInSpheres(sphereBatch, filter);
            system->FindInFrustums(frustumBatch, filter);
        } else {
            system->FindInBoxes(boxBatch);
            system->FindInSpheres(sphereBatch);
            system->FindInFrustums(frustumBatch);
        }
        for (std::size_t i = 0; i < 70; ++i) {
            EXPECT_EQ(Sorted(boxBatch.results[i]), Scan(boxBatch.shapes[i], ScanBox, filtered)) << i;
            EXPECT_EQ(Sorted(sphereBatch.results[i]), Scan(sphereBatch.shapes[i], ScanSphere, filtered)) << i;
            EXPECT_EQ(Sorted(frustumBatch.results[i]), Scan(frustumBatch.shapes[i], ScanFrustum, filtered)) << i;
        }
    }
}

} // namespace OctreeQueryPropertyTest
