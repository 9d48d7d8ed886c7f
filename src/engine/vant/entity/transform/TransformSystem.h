#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/transform/TransformInstanceMemMgr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"

namespace boost {
template <class R> class future;
template <class R> class promise;
namespace executors {
class generic_executor_ref;
}
} // namespace boost

namespace Vant {

struct ParentComponent;

// Keeps a transform store entry for every entity with a TransformComponent: places it under its
// parent's entry (or under the entry of a bone of the parent's skeleton), copies changed local
// transforms in, composes world transforms level by level in parallel chunks of 1024 entries and
// writes the changed ones back into the components. Entities learn their key through an
// InternalTransformComponent added by command.
class TransformSystem : public System, public TransformListener {
public:
    // Entries per task: 256 groups of four.
    static constexpr std::uint32_t kChunkGroups = 256;

    // Tasks run on `executor`, the task scheduler's default executor when null.
    explicit TransformSystem(boost::executors::generic_executor_ref* executor = nullptr);
    ~TransformSystem() override;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    void Init(World& world) override;
    void OnStart() override;
    int GetSubTaskCount() const override;
    // The serial steps at once (dirty bits cleared first); the context's task waits for the rest.
    void Update(float dt, SystemExecutionContext& context) override;
    // The whole update, without clearing the dirty bits first, waited for here.
    void Update(float dt) override;

    // The update as the executors schedule it: the serial steps at once, then the future of the
    // parallel rest (ready once every world transform is written back and the keys recorded).
    boost::future<void> ScheduleUpdate();

    void OnInstanceMoved(Entity entity, TransformInstance oldKey, TransformInstance newKey) override;

    TransformInstanceMemMgr& GetInstances() { return *m_instances; }
    // The entry of the bone `nameHash` of the entity's skeleton, or 0.
    TransformInstance FindAttachment(Entity owner, std::uint32_t nameHash) const;

private:
    struct AttachmentOwner {
        Entity entity;
        std::uint32_t nameHash;
    };
    struct ObserverLink;
    struct UpdateState;

    void ProcessRemovedParents();
    void CreateAndRemoveTransformComponents();
    void SetDirtyTransforms();
    void SetDirtyTransformsLevel1();
    void SyncAttachments();
    // The three change steps, launched on the executor to run side by side.
    std::vector<boost::future<void>> LaunchChangeTasks();
    // Sorting, parent updates and removals: the structural work after the three change tasks.
    void FinishStructuralChanges();
    void UpdateDirtyParentAttachmentComponent();
    void UpdateParent(TransformInstance key, const ParentComponent& link);
    void PlaceAsRoot(Entity entity, TransformInstance key);
    void RemoveTransformInstances();
    boost::future<void> UpdateNodeWorldTransforms();
    boost::future<void> RunLevelStep(std::uint32_t level, std::uint32_t levelCount);
    void UpdateWorldTransformsOfChunk(std::uint32_t level, std::uint32_t chunk);
    void PropagateDirtyFlagsOfChunk(std::uint32_t level, std::uint32_t chunk);
    void CopyDirtyWorldTransformsOfChunk(std::uint32_t level, std::uint32_t chunk,
                                         const std::shared_ptr<boost::promise<void>>& done);
    void FinishCopy(boost::promise<void>& done);
    void AddInternalTransformComponents();
    TransformInstance InstanceOf(Entity entity);
    void RemoveAttachmentIfUnused(TransformInstance key);
    boost::executors::generic_executor_ref& GetExecutor() const;

    UniquePtr<TransformInstanceMemMgr> m_instances;
    UnorderedMap<std::uint32_t, Vector<std::pair<std::uint32_t, TransformInstance>>> m_attachments;
    UnorderedMap<std::uint32_t, AttachmentOwner> m_attachmentOwners;
    Vector<TransformInstance> m_pendingRemovals;
    ComponentRemoveObserver m_parentRemoveObserver;
    std::int32_t m_parentComponentId = -1;
    Vector<std::pair<Entity, TransformInstance>> m_created;
    std::atomic<std::uint32_t> m_pendingCopies{0};
    std::unique_ptr<UpdateState> m_state;
    std::shared_ptr<ObserverLink> m_observerLink;
    boost::executors::generic_executor_ref* m_executor;
    std::int32_t m_transformId = -1;
    std::int32_t m_internalId = -1;
    std::int32_t m_skeletonId = -1;
};

} // namespace Vant
