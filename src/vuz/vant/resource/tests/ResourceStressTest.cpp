#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/tests/ResourceTestSupport.h"

using namespace ResourceTest;
using Vant::ResourceManager;
using Vant::StringHash;

// 10,000 resources in chains of 100, each also needing a resource of the chain before its own,
// requested in four different orders from four threads at once (some waiting, some not): each
// loads once, after everything it needs, and is post-processed once.
TEST(ResourceManagerStress, ChainsRequestedFromFourThreadsLoadOnce) {
    constexpr int kChains = 100;
    constexpr int kLength = 100;
    constexpr int kCount = kChains * kLength;

    ResourceManager manager;
    manager.Init(nullptr, 2);
    auto owned = Vant::MakeUnique<TextPlugin>(Vant::GetAllocatorCore(), 0);
    TextPlugin* plugin = static_cast<TextPlugin*>(manager.AddPlugin(std::move(owned)));
    RecordingListener listener;
    plugin->AddListener(&listener);

    std::vector<SharedPtr<TestResource>> resources;
    resources.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        resources.push_back(MakeTestResource(("r" + std::to_string(i)).c_str()));
    for (int chain = 0; chain < kChains; ++chain) {
        for (int link = 1; link < kLength; ++link) {
            const int index = chain * kLength + link;
            resources[index]->AddDependency(resources[index - 1]);
            if (chain > 0)
                resources[index]->AddDependency(resources[(chain - 1) * kLength + (link * 7) % kLength]);
        }
    }
    for (const auto& resource : resources)
        ASSERT_TRUE(manager.AddResource(resource));

    std::vector<std::thread> requesters;
    for (unsigned seed = 0; seed < 4; ++seed) {
        requesters.emplace_back([&, seed] {
            std::vector<int> order(kCount);
            for (int i = 0; i < kCount; ++i)
                order[i] = i;
            std::shuffle(order.begin(), order.end(), std::mt19937(seed));
            for (int i = 0; i < kCount; ++i) {
                const StringHash name = resources[order[i]]->GetNameHash();
                if (i % 97 == 0)
                    manager.GetResource(name, TestResource::GetStaticType(), true);
                else
                    manager.RequestLoad(name, TestResource::GetStaticType());
            }
        });
    }
    for (std::thread& requester : requesters)
        requester.join();
    manager.WaitForWorker(200);
    EXPECT_FALSE(manager.HasPendingWork());

    int wrong = 0;
    for (const auto& resource : resources) {
        if (!resource->IsLoaded() || resource->m_loads != 1 ||
            listener.Count(std::string("loaded ") + resource->GetName().c_str()) != 1)
            ++wrong;
        for (const SharedPtr<Resource>& dependency : resource->GetDependencies()) {
            if (static_cast<TestResource*>(dependency.get())->m_loadedAt >= resource->m_loadedAt)
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    manager.Shutdown();
}
