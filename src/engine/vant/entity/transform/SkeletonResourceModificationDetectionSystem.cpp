#include "engine/vant/entity/transform/SkeletonResourceModificationDetectionSystem.h"

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/SkeletonResource.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Vant {

SkeletonResource::~SkeletonResource() = default;

SkeletonResourceModificationDetectionSystem::SkeletonResourceModificationDetectionSystem() {
    ResourceManager* manager = ResourceManager::GetInstance();
    if (manager && manager->AddListener(this, SkeletonResource::kResourceType))
        m_listenedTo = manager;
}

SkeletonResourceModificationDetectionSystem::~SkeletonResourceModificationDetectionSystem() {
    // A manager that is no longer the process's one has gone, and its listeners with it.
    if (m_listenedTo && ResourceManager::GetInstance() == m_listenedTo)
        m_listenedTo->RemoveListener(this, SkeletonResource::kResourceType);
}

void SkeletonResourceModificationDetectionSystem::Init(World& world) { OwnComponents<SkeletonComponent>(world); }

void SkeletonResourceModificationDetectionSystem::OnResourceReplaced(const SharedPtr<Resource>& previous,
                                                                     const SharedPtr<Resource>& replacement) {
    if (!replacement || replacement->GetResourceTypeHash() != SkeletonResource::kResourceType)
        return;
    std::lock_guard<std::mutex> lock(m_replacementsMutex);
    m_replacements.emplace_back(previous, replacement);
}

bool SkeletonResourceModificationDetectionSystem::TakeOldest(Replacement& taken) {
    std::lock_guard<std::mutex> lock(m_replacementsMutex);
    if (m_replacements.empty())
        return false;
    taken = std::move(m_replacements.front());
    m_replacements.pop_front();
    return true;
}

std::size_t SkeletonResourceModificationDetectionSystem::GetPendingCount() {
    std::lock_guard<std::mutex> lock(m_replacementsMutex);
    return m_replacements.size();
}

void SkeletonResourceModificationDetectionSystem::Update(float) {
    World* world = GetWorld();
    if (!world)
        return;
    Replacement pair;
    // The lock is held for the take only, never while the components are visited.
    while (TakeOldest(pair)) {
        // A resource of the type that is not a skeleton the entity side knows cannot be compared.
        const SharedPtr<SkeletonResource> replacement = std::dynamic_pointer_cast<SkeletonResource>(pair.second);
        if (!replacement || !pair.first)
            continue;
        world->ForEach<SkeletonComponent>([&](Entity, SkeletonComponent& skeleton) {
            if (!skeleton.resource || skeleton.resource.get() != pair.first.get())
                return;
            if (skeleton.resource->GetBoneCount() != replacement->GetBoneCount())
                return;
            skeleton.resource = replacement;
        });
    }
}

} // namespace Vant
