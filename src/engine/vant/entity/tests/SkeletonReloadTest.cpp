#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/SkeletonResource.h"
#include "engine/vant/entity/transform/SkeletonResourceModificationDetectionSystem.h"
#include "engine/vant/entity/transform/SkeletonSystem.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourcePlugin.h"

namespace SkeletonReloadTest {

using Vant::Entity;
using Vant::SharedPtr;
using Vant::SkeletonResource;

class BonesOnly final : public SkeletonResource {
public:
    BonesOnly(const char* name, std::int32_t bones) : SkeletonResource(Vant::UtfStringView(name)), m_bones(bones) {}
    std::int32_t GetBoneCount() const override { return m_bones; }

private:
    std::int32_t m_bones;
};

// Another resource type reaching the same hook.
class NotASkeleton final : public Vant::Resource {
public:
    NotASkeleton() : Vant::Resource(Vant::UtfStringView("skeletons/a")) {}
    Vant::TypeHash GetResourceTypeHash() const override { return Vant::MakeTypeHash("Mesh"); }
};

class SkeletonFilePlugin final : public Vant::ResourcePlugin {
public:
    SkeletonFilePlugin() : Vant::ResourcePlugin(SkeletonResource::kResourceType, 0) {}
    bool Parse(Vant::SeekableStream&, Vant::UtfStringView, bool) override { return false; }
};

SharedPtr<SkeletonResource> Skeleton(const char* name, std::int32_t bones) {
    return Vant::MakeShared<BonesOnly>(Vant::GetAllocatorCore(), name, bones);
}

struct SkeletonWorld {
    Vant::World world{Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}};
    Vant::SkeletonResourceModificationDetectionSystem* detection = nullptr;

    SkeletonWorld() {
        auto* group = world.CreateSystem<Vant::SkeletonSystem>();
        detection = dynamic_cast<Vant::SkeletonResourceModificationDetectionSystem*>(group->GetSubSystems()[0].get());
    }
    Entity Using(const SharedPtr<SkeletonResource>& resource) {
        const Entity e = world.CreateEntity();
        Vant::SkeletonComponent skeleton;
        skeleton.resource = resource;
        world.AddComponent<Vant::SkeletonComponent>(e, skeleton);
        return e;
    }
    const SkeletonResource* ResourceOf(Entity e) {
        return world.GetComponent<Vant::SkeletonComponent>(e)->resource.get();
    }
};

struct ReloadCase {
    const char* name;
    std::int32_t usedBones;
    std::int32_t reloadedBones;
    bool replaced;
};

const ReloadCase kReloadCases[] = {
    {"same bone count: the reload takes the old one's place", 12, 12, true},
    {"more bones: the components keep the old skeleton", 12, 13, false},
    {"fewer bones: the components keep the old skeleton", 12, 4, false},
};

TEST(SkeletonReload, AReloadReplacesTheSkeletonOnlyWhereItWasUsedAndTheBonesAgree) {
    for (const ReloadCase& c : kReloadCases) {
        SCOPED_TRACE(c.name);
        SkeletonWorld s;
        ASSERT_NE(s.detection, nullptr);
        const SharedPtr<SkeletonResource> used = Skeleton("skeletons/a", c.usedBones);
        const SharedPtr<SkeletonResource> other = Skeleton("skeletons/b", c.usedBones);
        const SharedPtr<SkeletonResource> reloaded = Skeleton("skeletons/a", c.reloadedBones);
        const Entity first = s.Using(used), second = s.Using(used), unrelated = s.Using(other);
        const Entity bare = s.Using(nullptr);

        s.detection->OnResourceReplaced(used, reloaded);
        EXPECT_EQ(s.detection->GetPendingCount(), 1u);
        s.detection->Update(0.0f);
        EXPECT_EQ(s.detection->GetPendingCount(), 0u);
        const SkeletonResource* expected = c.replaced ? reloaded.get() : used.get();
        EXPECT_EQ(s.ResourceOf(first), expected);
        EXPECT_EQ(s.ResourceOf(second), expected);
        EXPECT_EQ(s.ResourceOf(unrelated), other.get());
        EXPECT_EQ(s.ResourceOf(bare), nullptr);
    }
}

TEST(SkeletonReload, ReloadsApplyInArrivalOrderAndOtherTypesAreIgnored) {
    SkeletonWorld s;
    const SharedPtr<SkeletonResource> a = Skeleton("skeletons/a", 3);
    const SharedPtr<SkeletonResource> b = Skeleton("skeletons/a", 3);
    const SharedPtr<SkeletonResource> c = Skeleton("skeletons/a", 3);
    const Entity e = s.Using(a);

    s.detection->OnResourceReplaced(a, Vant::MakeShared<NotASkeleton>(Vant::GetAllocatorCore()));
    s.detection->OnResourceReplaced(a, nullptr);
    EXPECT_EQ(s.detection->GetPendingCount(), 0u);

    s.detection->OnResourceReplaced(a, b);
    s.detection->OnResourceReplaced(b, c);
    s.detection->Update(0.0f);
    EXPECT_EQ(s.ResourceOf(e), c.get()) << "a, then b, each in turn";
}

// The system hears the process's "Skeleton" plugin from its construction until its destruction;
// a plugin's replacement reaches it through the plugin's own listener call.
TEST(SkeletonReload, TheDetectionListensToTheSkeletonPluginWhileItLives) {
    {
        SkeletonWorld deaf;
        EXPECT_FALSE(deaf.detection->IsListening()) << "no resource manager";
    }
    Vant::ResourceManager manager;
    Vant::ResourcePlugin* plugin = manager.AddPlugin(Vant::MakeUnique<SkeletonFilePlugin>(Vant::GetAllocatorCore()));
    Vant::ResourceManager::SetInstance(&manager);
    {
        SkeletonWorld s;
        EXPECT_TRUE(s.detection->IsListening());
        EXPECT_TRUE(plugin->HasListeners());
        const SharedPtr<SkeletonResource> first = Skeleton("skeletons/mech", 40);
        ASSERT_TRUE(plugin->AddResourceWithoutPath(first));
        const Entity e = s.Using(first);
        const SharedPtr<SkeletonResource> second = Skeleton("skeletons/mech", 40);
        ASSERT_TRUE(plugin->ReplaceResource(first, second));
        EXPECT_EQ(s.detection->GetPendingCount(), 1u);
        s.detection->Update(0.0f);
        EXPECT_EQ(s.ResourceOf(e), second.get());
    }
    EXPECT_FALSE(plugin->HasListeners()) << "the destroyed system is no longer told";
    Vant::ResourceManager::SetInstance(nullptr);
}

} // namespace SkeletonReloadTest
