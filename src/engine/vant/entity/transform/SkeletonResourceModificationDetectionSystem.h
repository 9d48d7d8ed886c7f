#pragma once

#include <deque>
#include <mutex>
#include <utility>

#include "engine/vant/entity/System.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/resource/ResourceManagerListener.h"

namespace Vant {

class ResourceManager;

// The first task of the skeleton group: hears of reloaded skeletons on the resource manager's threads
// and, in the logic step, points every skeleton component that used the old one at the new one, when
// both have the same bone count. Listens to the process's "Skeleton" plugin from construction until
// destruction; without one it stays deaf.
class SkeletonResourceModificationDetectionSystem : public System, public ResourceManagerListener {
public:
    using Replacement = std::pair<SharedPtr<Resource>, SharedPtr<Resource>>;

    VANT_SELF_AWARE_TYPE(SkeletonResourceModificationDetectionSystem)
    SkeletonResourceModificationDetectionSystem();
    // Stops listening first, so no hook runs on a system being taken apart.
    ~SkeletonResourceModificationDetectionSystem() override;

    void Init(World& world) override;
    using System::Update;
    // Applies the reloads heard so far, oldest first.
    void Update(float dt) override;
    // Queues a replaced skeleton; other resource types are ignored.
    void OnResourceReplaced(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement) override;

    bool IsListening() const { return m_listenedTo != nullptr; }
    std::size_t GetPendingCount();

private:
    // The oldest pair, taken out under the lock; false when none is left.
    bool TakeOldest(Replacement& taken);

    std::deque<Replacement> m_replacements;
    std::mutex m_replacementsMutex;
    ResourceManager* m_listenedTo = nullptr;
};

} // namespace Vant
