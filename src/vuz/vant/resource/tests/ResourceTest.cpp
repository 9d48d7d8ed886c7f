#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/resource/ResourceHandle.h"
#include "vuz/vant/resource/ResourceHolderBase.h"
#include "vuz/vant/resource/tests/ResourceTestSupport.h"

using namespace ResourceTest;
using Vant::ResourceHandle;
using Vant::StringHash;

TEST(Resource, NameTypeStateAndDependencies) {
    SharedPtr<TestResource> mesh = MakeTestResource("meshes/crate.mesh");
    EXPECT_EQ(mesh->GetNameHash().GetHash(), StringHash::CalcHash("meshes/crate.mesh"));
    EXPECT_STREQ(StringHash(mesh->GetNameHash().GetHash()).GetString(), "meshes/crate.mesh");
    EXPECT_EQ(mesh->GetResourceTypeHash(), Vant::MakeTypeHash("TestResource"));
    EXPECT_EQ(mesh->GetState(), Resource::kStateUnloaded);
    EXPECT_FALSE(mesh->IsLoaded());

    // A dependency lives as long as the resource that needs it; a resource never holds itself.
    std::weak_ptr<TestResource> texture;
    std::weak_ptr<TestResource> self = mesh;
    {
        SharedPtr<TestResource> created = MakeTestResource("textures/crate.dds");
        texture = created;
        mesh->AddDependency(created);
        mesh->AddDependency(mesh);
        mesh->AddDependency(SharedPtr<Resource>());
    }
    EXPECT_FALSE(texture.expired());
    EXPECT_EQ(mesh->GetDependencies().size(), 1u);
    mesh.reset();
    EXPECT_TRUE(self.expired());
    EXPECT_TRUE(texture.expired());
}

TEST(ResourceHandle, EmptinessCopiesAndMoves) {
    struct Case {
        std::uint32_t m_hash;
        bool m_empty;
    };
    for (const Case& c : {Case{0u, true}, Case{0x811C9DC5u, true}, Case{StringHash::CalcHash("a"), false}}) {
        ResourceHandle<TestResource> handle{StringHash(c.m_hash)};
        EXPECT_EQ(handle.IsEmpty(), c.m_empty) << std::hex << c.m_hash;
        EXPECT_TRUE(handle.IsNull());
    }

    SharedPtr<TestResource> loaded = MakeTestResource("loaded");
    loaded->ExchangeState(Resource::kStateLoaded);
    ResourceHandle<TestResource> handle{SharedPtr<Resource>(loaded)};
    EXPECT_EQ(handle.GetNameHash(), loaded->GetNameHash());
    EXPECT_EQ(handle.Get(), loaded.get());

    ResourceHandle<TestResource> copy = handle;
    EXPECT_EQ(copy.Get(), loaded.get());
    EXPECT_EQ(loaded.use_count(), 3);
    ResourceHandle<TestResource> moved = std::move(handle);
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(moved.Get(), loaded.get());
    EXPECT_EQ(loaded.use_count(), 3);

    // A resource that has not loaded yet gives its name only.
    SharedPtr<TestResource> pending = MakeTestResource("pending");
    ResourceHandle<TestResource> early{SharedPtr<Resource>(pending)};
    EXPECT_EQ(early.GetNameHash(), pending->GetNameHash());
    EXPECT_TRUE(early.IsNull());

    Vant::ResourceHolderBase holder(loaded);
    Vant::ResourceHolderBase taken = std::move(holder);
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_EQ(taken.GetResource().get(), loaded.get());
}

TEST(ResourceHandleDeathTest, NullOrForeignResourcesAreFatal) {
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            ResourceHandle<TestResource> handle{SharedPtr<Resource>()};
        },
        "!resource\\.IsNull\\(\\)");
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            SharedPtr<Resource> other = Vant::MakeShared<OtherResource>(Vant::GetAllocatorCore(), UtfStringView("o"));
            ResourceHandle<TestResource> handle(other);
        },
        "resource->GetType\\(\\) == ResourceType::GetStaticType\\(\\)");
}

// The tables of a plugin and what its listeners hear, without a manager.
TEST(ResourcePlugin, TablesAndListeners) {
    TextPlugin plugin(0);
    RecordingListener listener;
    plugin.AddListener(&listener);

    SharedPtr<TestResource> first = MakeTestResource("a");
    SharedPtr<TestResource> second = MakeTestResource("a");
    EXPECT_TRUE(plugin.AddResource(first, "data/a.txt"));
    EXPECT_FALSE(plugin.AddResource(second, "data/other.txt")); // a known name keeps its resource
    EXPECT_EQ(plugin.FindResource(StringHash("a")).get(), first.get());
    Vant::UtfString path;
    ASSERT_TRUE(plugin.GetResourcePath(StringHash("a"), path));
    EXPECT_EQ(path, "data/a.txt");
    EXPECT_EQ(listener.Count("added a"), 1);

    EXPECT_FALSE(plugin.ReplaceResource(SharedPtr<Resource>(), second));
    EXPECT_TRUE(plugin.ReplaceResource(first, second));
    EXPECT_EQ(plugin.FindResource(StringHash("a")).get(), second.get());
    EXPECT_EQ(listener.Count("replaced a"), 1);

    EXPECT_TRUE(plugin.AddResourceWithoutPath(MakeTestResource("b")));
    EXPECT_FALSE(plugin.GetResourcePath(StringHash("b"), path));

    // Erase and insert tell nobody: a placeholder goes out and comes back filled.
    EXPECT_TRUE(plugin.EraseResource(StringHash("b")));
    EXPECT_TRUE(plugin.InsertResource(MakeTestResource("b")));
    EXPECT_EQ(listener.Count("added b"), 1);
    EXPECT_EQ(listener.Count("removed b"), 0);

    // A visitor may use the table it walks.
    std::vector<std::string> seen;
    plugin.ForEachResource([&](const SharedPtr<Resource>& resource) {
        seen.push_back(resource->GetName().c_str());
        plugin.RemoveResource(resource);
    });
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(plugin.GetResourceCount(), 0u);
    EXPECT_FALSE(plugin.GetResourcePath(StringHash("a"), path));
    EXPECT_EQ(listener.Count("removed a"), 1);
    EXPECT_FALSE(plugin.RemoveResource(StringHash("a")));

    // A listener that leaves while it is told is not called again.
    struct Leaving : RecordingListener {
        Vant::ResourcePlugin* m_plugin = nullptr;
        void OnResourceAdded(const SharedPtr<Resource>& resource) override {
            RecordingListener::OnResourceAdded(resource);
            m_plugin->RemoveListener(this);
        }
    } leaving;
    leaving.m_plugin = &plugin;
    plugin.AddListener(&leaving);
    plugin.AddResourceWithoutPath(MakeTestResource("c"));
    plugin.AddResourceWithoutPath(MakeTestResource("d"));
    EXPECT_EQ(leaving.Count("added c"), 1);
    EXPECT_EQ(leaving.Count("added d"), 0);
    EXPECT_EQ(listener.Count("added d"), 1);
}
