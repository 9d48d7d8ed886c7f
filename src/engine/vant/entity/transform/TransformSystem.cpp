#include "engine/vant/entity/transform/TransformSystem.h"

#include <algorithm>
#include <vector>

#include <boost/thread/future.hpp>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentObserverProcess.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Lock.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/concurrent/AsyncParallelFor.h"
#include "vuz/vant/concurrent/Collect.h"
#include "vuz/vant/concurrent/TaskScheduler.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

namespace {

// FNV-1a over the bytes, each sign-extended, as attachment names are hashed.
std::uint32_t HashTransformAttachment(const UtfString& text) {
    std::uint32_t hash = 0x811C9DC5u;
    for (const char* p = text.begin(); p != text.end(); ++p) {
        hash ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
        hash *= 16777619u;
    }
    return hash;
}

constexpr std::uint32_t kEmptyAttachmentHash = 0x811C9DC5u;

// Level ascending, then index ascending.
bool TransformKeyBefore(TransformInstance a, TransformInstance b) {
    return a.GetLevel() != b.GetLevel() ? a.GetLevel() < b.GetLevel() : a.GetIndex() < b.GetIndex();
}

// fn(entity, addresses, group, chunk) for every row of the groups that have every id of `include`
// and none of `exclude`; with `changedId` >= 0 only in chunks whose column of that id was written
// after `version`. addresses[i] is the row's element of ids[i].
template <std::size_t N, class Fn>
void VisitTransformRows(Ecs& store, const ComponentMask& include, const ComponentMask& exclude,
                        const std::int32_t (&ids)[N], std::int32_t changedId, std::uint32_t version, Fn&& fn) {
    Vector<DefaultEcsGroup*> groups;
    store.VisitStorageGroups([&groups](DefaultEcsGroup* group) { groups.push_back(group); }, include, exclude);
    for (DefaultEcsGroup* group : groups) {
        const ComponentInfo* infos[N];
        for (std::size_t i = 0; i < N; ++i)
            infos[i] = group->FindColumn(ids[i]);
        const Vector<std::uint32_t>* versions = nullptr;
        if (changedId >= 0)
            versions = &group->GetChunkVersions()[static_cast<std::size_t>(group->FindColumn(changedId)->columnIndex)];
        const Vector<EcsChunk>& chunks = group->GetChunks();
        const Entity* entities = group->GetEntities().data();
        const auto rowsPerChunk = static_cast<std::uint32_t>(group->GetRowsPerChunk());
        for (std::uint32_t c = 0; c < chunks.size(); ++c) {
            const EcsChunk& chunk = chunks[c];
            if (chunk.rowsUsed == 0 || (versions && (*versions)[c] <= version))
                continue;
            for (std::uint32_t r = 0; r < chunk.rowsUsed; ++r) {
                void* addresses[N];
                for (std::size_t i = 0; i < N; ++i)
                    addresses[i] = chunk.data + infos[i]->offset + static_cast<std::ptrdiff_t>(r) * infos[i]->size;
                fn(entities[c * rowsPerChunk + r], addresses, *group, c);
            }
        }
    }
}

ComponentMask TransformMaskOf(std::initializer_list<std::int32_t> ids) {
    ComponentMask mask;
    for (std::int32_t id : ids)
        mask.Set(static_cast<std::uint32_t>(id));
    return mask;
}

} // namespace

// Lets observers outlive the system: they find it gone instead of calling into freed memory.
struct TransformSystem::ObserverLink {
    TransformSystem* system = nullptr;
};

struct TransformSystem::UpdateState {
    // Shared with the copy tasks: the one that fulfils it may still be inside set_value when the
    // waiter wakes and the next update makes a new promise.
    std::shared_ptr<boost::promise<void>> done;
    bool futureTaken = false;
    boost::shared_future<void> lastLevel;
    // Stamping component versions is not thread-safe; copy tasks take turns for it.
    Lock stampLock;
};

TransformSystem::TransformSystem(boost::executors::generic_executor_ref* executor)
    : m_instances(MakeUnique<TransformInstanceMemMgr>(GetAllocatorCore())), m_state(std::make_unique<UpdateState>()),
      m_observerLink(std::make_shared<ObserverLink>()), m_executor(executor) {
    m_observerLink->system = this;
}

TransformSystem::~TransformSystem() {
    m_observerLink->system = nullptr;
    if (m_state->futureTaken && m_state->lastLevel.valid())
        m_state->lastLevel.wait();
}

const char* TransformSystem::GetTypeName() const { return "TransformSystem"; }

TypeHash TransformSystem::GetTypeHash() const { return MakeTypeHash("TransformSystem"); }

boost::executors::generic_executor_ref& TransformSystem::GetExecutor() const {
    return m_executor ? *m_executor : TaskScheduler::GetDefaultExecutor();
}

void TransformSystem::Init(World& world) {
    Ecs& store = world.GetEcs();
    RegisterHierarchyComponentTypes(store.GetTypeRegistry());
    m_instances->GetListeners().push_back(this);

    m_transformId = store.RegisterComponentType(TypeHashOf<TransformComponent>());
    m_internalId = store.RegisterComponentType(TypeHashOf<InternalTransformComponent>());
    m_parentComponentId = store.RegisterComponentType(TypeHashOf<ParentComponent>());
    m_skeletonId =
        static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<SkeletonComponent>()));

    std::shared_ptr<ObserverLink> link = m_observerLink;
    if (ComponentManagerBase* internal = store.GetComponentManager(m_internalId))
        internal->GetRemovedObservers().Add([link](Entity, void* data) {
            const TransformInstance key = static_cast<InternalTransformComponent*>(data)->instance;
            if (link->system && key.IsValid())
                link->system->m_pendingRemovals.push_back(key);
        });
    World* owner = &world;
    if (ComponentManagerBase* transforms = store.GetComponentManager(m_transformId))
        transforms->GetCreatedObservers().Add([owner](Entity e, void* data) {
            owner->ComputeWorldTransform(*static_cast<TransformComponent*>(data),
                                         owner->GetComponent<ParentComponent>(e));
        });
    // Last, as it ends the program when the system is initialised a second time.
    m_parentRemoveObserver.Init<ParentComponent>(world);
}

void TransformSystem::OnStart() { Update(0.0f); }

int TransformSystem::GetSubTaskCount() const { return static_cast<int>(GetSubSystems().size()); }

TransformInstance TransformSystem::FindAttachment(Entity owner, std::uint32_t nameHash) const {
    const auto found = m_attachments.find(owner.GetIndex());
    if (found != m_attachments.end())
        for (const auto& [hash, key] : found->second)
            if (hash == nameHash)
                return key;
    return TransformInstance();
}

void TransformSystem::ProcessRemovedParents() {
    // Ends the program when Init never ran.
    m_parentRemoveObserver.Process<const InternalTransformComponent>(
        [this](Entity, const InternalTransformComponent& internal) {
            // The link may have come back since: the parent pass places the entity again.
            const TransformInstance key = internal.instance;
            if (!key.IsValid())
                return;
            const TransformInstance oldParent = m_instances->GetParent(key);
            m_instances->SetParent(key, TransformInstance());
            RemoveAttachmentIfUnused(oldParent);
        });
}

void TransformSystem::CreateAndRemoveTransformComponents() {
    ProfilerScope scope("CreateAndRemoveTransformComponents");
    Ecs& store = m_world->GetEcs();
    auto create = [this](Entity e, void* const* addresses, bool setWorld) {
        auto* transform = static_cast<TransformComponent*>(addresses[0]);
        const TransformInstance key = m_instances->AddInstance(1, e);
        m_instances->SetLocalTransform(key, transform->local);
        m_instances->SetWorldTransform(key, transform->local);
        if (setWorld)
            transform->world = transform->local;
        m_created.emplace_back(e, key);
    };
    {
        ProfilerScope createScope("CreateTransformInstance");
        const std::int32_t ids[] = {m_transformId};
        VisitTransformRows(store, TransformMaskOf({m_transformId, m_parentComponentId}),
                           TransformMaskOf({m_internalId}), ids, -1, 0,
                           [&](Entity e, void* const* a, DefaultEcsGroup&, std::uint32_t) { create(e, a, false); });
        VisitTransformRows(
            store, TransformMaskOf({m_transformId}), TransformMaskOf({m_internalId, m_parentComponentId}), ids, -1, 0,
            [&](Entity e, void* const* a, DefaultEcsGroup& group, std::uint32_t chunk) {
                create(e, a, true);
                group.StampColumn(chunk, group.FindColumn(m_transformId)->columnIndex, store.GetChangeVersion());
            });
    }
    {
        ProfilerScope removeScope("RemoveInternalTransformComponent");
        const std::int32_t ids[] = {m_internalId};
        VisitTransformRows(store, TransformMaskOf({m_internalId}), TransformMaskOf({m_transformId}), ids, -1, 0,
                           [&](Entity, void* const* a, DefaultEcsGroup&, std::uint32_t) {
                               const TransformInstance key = static_cast<InternalTransformComponent*>(a[0])->instance;
                               if (key.IsValid())
                                   m_pendingRemovals.push_back(key);
                           });
    }
}

void TransformSystem::SetDirtyTransforms() {
    ProfilerScope scope("SetDirtyTransforms");
    const std::int32_t ids[] = {m_transformId, m_internalId};
    Ecs& store = m_world->GetEcs();
    const std::uint32_t stamp = store.GetChangeVersion();
    VisitTransformRows(store, TransformMaskOf({m_transformId, m_internalId, m_parentComponentId}), ComponentMask(), ids,
                       m_transformId, GetLastRunVersion(),
                       [&](Entity, void* const* a, DefaultEcsGroup& group, std::uint32_t chunk) {
                           auto* transform = static_cast<TransformComponent*>(a[0]);
                           const TransformInstance key = static_cast<InternalTransformComponent*>(a[1])->instance;
                           if (!key.IsValid())
                               return;
                           m_instances->SetLocalTransform(key, transform->local);
                           // Linked to a parent without an entry: a root, written here as level 1
                           // is not copied back.
                           if (key.GetLevel() == 1) {
                               m_instances->SetWorldTransform(key, transform->local);
                               transform->world = transform->local;
                               group.StampColumn(chunk, group.FindColumn(m_transformId)->columnIndex, stamp);
                           }
                       });
}

void TransformSystem::SetDirtyTransformsLevel1() {
    ProfilerScope scope("SetDirtyTransformsLevel1");
    Ecs& store = m_world->GetEcs();
    const std::int32_t ids[] = {m_transformId, m_internalId};
    const std::uint32_t stamp = store.GetChangeVersion();
    VisitTransformRows(store, TransformMaskOf({m_transformId, m_internalId}), TransformMaskOf({m_parentComponentId}),
                       ids, m_transformId, GetLastRunVersion(),
                       [&](Entity, void* const* a, DefaultEcsGroup& group, std::uint32_t chunk) {
                           auto* transform = static_cast<TransformComponent*>(a[0]);
                           const TransformInstance key = static_cast<InternalTransformComponent*>(a[1])->instance;
                           if (!key.IsValid())
                               return;
                           // A root's world is its local transform; the local copy serves a later move.
                           m_instances->SetLocalTransform(key, transform->local);
                           if (key.GetLevel() == 1)
                               m_instances->SetWorldTransform(key, transform->local);
                           transform->world = transform->local;
                           group.StampColumn(chunk, group.FindColumn(m_transformId)->columnIndex, stamp);
                       });
}

void TransformSystem::SyncAttachments() {
    ProfilerScope scope("SyncAttachments");
    if (m_attachments.empty())
        return;
    const std::int32_t ids[] = {m_skeletonId, m_internalId};
    // The skeleton seam has no changed-bone mask: a skeleton written since the last run counts as
    // changed in every bone.
    VisitTransformRows(
        m_world->GetEcs(), TransformMaskOf({m_skeletonId, m_internalId}), ComponentMask(), ids, m_skeletonId,
        GetLastRunVersion(), [this](Entity e, void* const* a, DefaultEcsGroup&, std::uint32_t) {
            const auto found = m_attachments.find(e.GetIndex());
            if (found == m_attachments.end())
                return;
            const auto* skeleton = static_cast<const SkeletonComponent*>(a[0]);
            for (const auto& [hash, key] : found->second)
                if (const SkeletonComponent::Bone* bone = skeleton->GetBone(skeleton->FindBoneIndex(StringHash(hash))))
                    m_instances->SetLocalTransform(key, bone->model);
        });
}

TransformInstance TransformSystem::InstanceOf(Entity entity) {
    if (!entity.IsValid() || !m_world->IsAlive(entity))
        return TransformInstance();
    if (const auto* internal = m_world->GetComponent<InternalTransformComponent>(entity))
        if (internal->instance.IsValid())
            return internal->instance;
    for (const auto& [e, key] : m_created)
        if (e == entity)
            return key;
    return TransformInstance();
}

void TransformSystem::RemoveAttachmentIfUnused(TransformInstance key) {
    if (!key.IsValid() || m_instances->GetFirstChild(key).IsValid())
        return;
    const auto owner = m_attachmentOwners.find(key.value);
    if (owner == m_attachmentOwners.end())
        return;
    if (owner->second.nameHash != 0 && owner->second.nameHash != kEmptyAttachmentHash)
        m_instances->RemoveInstance(key);
}

void TransformSystem::PlaceAsRoot(Entity entity, TransformInstance key) {
    // Level 1 is never copied back: a linked entity that ends up a root gets its world here.
    if (key.GetLevel() != 1 || !entity.IsValid())
        return;
    if (auto* transform = m_world->GetComponentForWrite<TransformComponent>(entity)) {
        m_instances->SetLocalTransform(key, transform->local);
        m_instances->SetWorldTransform(key, transform->local);
        transform->world = transform->local;
    }
}

void TransformSystem::UpdateParent(TransformInstance key, const ParentComponent& link) {
    const std::uint32_t h = HashTransformAttachment(link.attachment);
    const Entity b = link.parent;
    const TransformInstance e = m_instances->GetParent(key);
    Entity g;
    std::uint32_t f = 0;
    if (const auto owner = m_attachmentOwners.find(e.value); e.IsValid() && owner != m_attachmentOwners.end()) {
        g = owner->second.entity;
        f = owner->second.nameHash;
    }
    if (b == g && h == f)
        return;

    TransformInstance p = InstanceOf(b);
    // A bone entry hangs under the parent's entry: a parent without one makes the child a root.
    if (!link.attachment.empty() && p.IsValid())
        if (const auto* skeleton = m_world->GetComponent<SkeletonComponent>(b))
            if (const SkeletonComponent::Bone* bone = skeleton->GetBone(skeleton->FindBoneIndex(StringHash(h)))) {
                const TransformInstance existing = FindAttachment(b, h);
                if (existing.IsValid()) {
                    p = existing;
                } else if (p.GetLevel() < TransformInstance::kMaxLevel) {
                    const TransformInstance c = m_instances->AddInstance(p.GetLevel() + 1, Entity());
                    m_instances->GetLevel(c.GetLevel()).GetData().parent[c.GetIndex()] = p;
                    m_instances->LinkChild(p, c);
                    m_instances->SetLocalTransform(c, bone->model);
                    m_attachments[b.GetIndex()].emplace_back(h, c);
                    m_attachmentOwners[c.value] = AttachmentOwner{b, h};
                    p = c;
                }
            }
    const TransformInstance moved = m_instances->SetParent(key, p);
    if (!p.IsValid())
        PlaceAsRoot(m_instances->GetEntity(moved.IsValid() ? moved : key), moved.IsValid() ? moved : key);
    if (f != 0 && f != kEmptyAttachmentHash)
        RemoveAttachmentIfUnused(e);
}

void TransformSystem::UpdateDirtyParentAttachmentComponent() {
    ProfilerScope scope("UpdateDirtyParentAttachmentComponent");
    World& world = *m_world;
    // Keys move while parents are updated: each is read afresh.
    for (std::size_t i = 0; i < m_created.size(); ++i)
        if (const auto* link = world.GetComponent<ParentComponent>(m_created[i].first))
            if (m_created[i].second.IsValid()) {
                const ParentComponent copy = *link;
                UpdateParent(m_created[i].second, copy);
            }

    Vector<Entity> changed;
    const std::int32_t ids[] = {m_parentComponentId};
    VisitTransformRows(world.GetEcs(), TransformMaskOf({m_parentComponentId, m_internalId}), ComponentMask(), ids,
                       m_parentComponentId, GetLastRunVersion(),
                       [&changed](Entity e, void* const*, DefaultEcsGroup&, std::uint32_t) { changed.push_back(e); });
    for (Entity e : changed) {
        const auto* internal = world.GetComponent<InternalTransformComponent>(e);
        const auto* link = world.GetComponent<ParentComponent>(e);
        if (internal && link && internal->instance.IsValid()) {
            const ParentComponent copy = *link;
            UpdateParent(internal->instance, copy);
        }
    }
}

void TransformSystem::RemoveTransformInstances() {
    ProfilerScope scope("RemoveTransformInstances");
    while (!m_pendingRemovals.empty()) {
        const TransformInstance key = m_pendingRemovals.front();
        const bool used = key.GetLevel() < m_instances->GetLevelCount() &&
                          key.GetIndex() < m_instances->GetLevel(key.GetLevel()).GetCount();
        if (used)
            m_instances->RemoveInstance(key);
        // A key that names no entry, or whose removal did not report it, leaves the list here.
        if (!m_pendingRemovals.empty() && m_pendingRemovals.front() == key)
            m_pendingRemovals.erase(m_pendingRemovals.begin());
    }
    m_pendingRemovals.clear();
}

void TransformSystem::FinishStructuralChanges() {
    std::sort(m_created.begin(), m_created.end(),
              [](const auto& a, const auto& b) { return TransformKeyBefore(a.second, b.second); });
    UpdateDirtyParentAttachmentComponent();
    {
        ProfilerScope scope("Sort");
        std::sort(m_pendingRemovals.begin(), m_pendingRemovals.end(),
                  [](TransformInstance a, TransformInstance b) { return TransformKeyBefore(b, a); });
    }
    RemoveTransformInstances();
}

void TransformSystem::OnInstanceMoved(Entity entity, TransformInstance oldKey, TransformInstance newKey) {
    const auto pending = std::find(m_pendingRemovals.begin(), m_pendingRemovals.end(), oldKey);
    if (pending != m_pendingRemovals.end()) {
        if (newKey.IsValid())
            *pending = newKey;
        else
            m_pendingRemovals.erase(pending);
    }
    if (!entity.IsValid()) {
        const auto owner = m_attachmentOwners.find(oldKey.value);
        if (owner == m_attachmentOwners.end())
            return;
        const AttachmentOwner moved = owner->second;
        m_attachmentOwners.erase(owner);
        const auto list = m_attachments.find(moved.entity.GetIndex());
        if (list != m_attachments.end()) {
            auto& pairs = list->second;
            for (auto it = pairs.begin(); it != pairs.end(); ++it)
                if (it->first == moved.nameHash) {
                    pairs.erase(it);
                    break;
                }
            if (newKey.IsValid())
                pairs.emplace_back(moved.nameHash, newKey);
            if (pairs.empty())
                m_attachments.erase(list);
        }
        if (newKey.IsValid())
            m_attachmentOwners[newKey.value] = moved;
        return;
    }
    if (m_world && m_world->IsAlive(entity))
        if (auto* internal = m_world->GetComponentForWrite<InternalTransformComponent>(entity))
            if (internal->instance == oldKey) {
                internal->instance = newKey;
                if (!newKey.IsValid())
                    GetCommandBuffer().RemoveComponent(entity, m_internalId);
                return;
            }
    for (auto& created : m_created)
        if (created.first == entity && created.second == oldKey) {
            created.second = newKey;
            break;
        }
}

void TransformSystem::UpdateWorldTransformsOfChunk(std::uint32_t level, std::uint32_t chunk) {
    ProfilerScope scope("_UpdateWorldTransforms");
    SoATransformComponentMemMgr& store = m_instances->GetLevel(level);
    const SoATransformComponentMemMgr& parents = m_instances->GetLevel(level - 1);
    const SoATransformComponent& p = parents.GetData();
    const std::uint32_t firstGroup = chunk * kChunkGroups;
    const std::uint32_t endGroup = std::min(firstGroup + kChunkGroups, store.GetGroupCount());
    SoATransformComponent view = store.GetData().MakeView(firstGroup);
    for (std::uint32_t g = 0; g < endGroup - firstGroup; ++g) {
        // The parents of the four entries, gathered into lanes (identity for no parent).
        float pw[4], px[4], py[4], pz[4], ppx[4], ppy[4], ppz[4], psx[4], psy[4], psz[4];
        for (std::uint32_t s = 0; s < 4; ++s) {
            const TransformInstance parent = view.parent[g * 4 + s];
            if (parent.IsValid()) {
                const std::uint32_t pg = parent.GetGroup(), ps = parent.GetSlot();
                pw[s] = p.worldOrientation[pg].w[ps];
                px[s] = p.worldOrientation[pg].x[ps];
                py[s] = p.worldOrientation[pg].y[ps];
                pz[s] = p.worldOrientation[pg].z[ps];
                ppx[s] = p.worldPosition[pg].x[ps];
                ppy[s] = p.worldPosition[pg].y[ps];
                ppz[s] = p.worldPosition[pg].z[ps];
                psx[s] = p.worldScale[pg].x[ps];
                psy[s] = p.worldScale[pg].y[ps];
                psz[s] = p.worldScale[pg].z[ps];
            } else {
                pw[s] = 1.0f;
                px[s] = py[s] = pz[s] = 0.0f;
                ppx[s] = ppy[s] = ppz[s] = 0.0f;
                psx[s] = psy[s] = psz[s] = 1.0f;
            }
        }
        const SoATransformComponent::SoAQuaternion& lq = view.localOrientation[g];
        const SoATransformComponent::SoAVector3& lp = view.localPosition[g];
        const SoATransformComponent::SoAVector3& ls = view.localScale[g];
        SoATransformComponent::SoAQuaternion& wq = view.worldOrientation[g];
        SoATransformComponent::SoAVector3& wp = view.worldPosition[g];
        SoATransformComponent::SoAVector3& ws = view.worldScale[g];
        for (int s = 0; s < 4; ++s) {
            wq.w[s] = pw[s] * lq.w[s] - px[s] * lq.x[s] - py[s] * lq.y[s] - pz[s] * lq.z[s];
            wq.x[s] = pw[s] * lq.x[s] + px[s] * lq.w[s] + py[s] * lq.z[s] - pz[s] * lq.y[s];
            wq.y[s] = pw[s] * lq.y[s] - px[s] * lq.z[s] + py[s] * lq.w[s] + pz[s] * lq.x[s];
            wq.z[s] = pw[s] * lq.z[s] + px[s] * lq.y[s] - py[s] * lq.x[s] + pz[s] * lq.w[s];
            // v = parent scale * local position, turned by the parent orientation (q v q*).
            const float vx = psx[s] * lp.x[s], vy = psy[s] * lp.y[s], vz = psz[s] * lp.z[s];
            const float tx = vx * pw[s] + (py[s] * vz - pz[s] * vy);
            const float ty = vy * pw[s] + (pz[s] * vx - px[s] * vz);
            const float tz = vz * pw[s] + (px[s] * vy - py[s] * vx);
            const float sd = -(px[s] * vx + py[s] * vy + pz[s] * vz);
            wp.x[s] = ppx[s] + (tx * pw[s] - px[s] * sd - (ty * pz[s] - tz * py[s]));
            wp.y[s] = ppy[s] + (ty * pw[s] - py[s] * sd - (tz * px[s] - tx * pz[s]));
            wp.z[s] = ppz[s] + (tz * pw[s] - pz[s] * sd - (tx * py[s] - ty * px[s]));
            ws.x[s] = psx[s] * ls.x[s];
            ws.y[s] = psy[s] * ls.y[s];
            ws.z[s] = psz[s] * ls.z[s];
        }
    }
}

void TransformSystem::PropagateDirtyFlagsOfChunk(std::uint32_t level, std::uint32_t chunk) {
    ProfilerScope scope("_PropagateDirtyFlags");
    SoATransformComponentMemMgr& store = m_instances->GetLevel(level);
    const std::uint32_t first = chunk * kChunkGroups * 4;
    const std::uint32_t end = std::min(first + kChunkGroups * 4, store.GetCount());
    const SoATransformComponent& data = store.GetData();
    for (std::uint32_t i = first; i < end; ++i) {
        if (!data.firstChild[i].IsValid() || !store.IsDirty(i))
            continue;
        for (TransformInstance c = data.firstChild[i]; c.IsValid(); c = m_instances->GetNextSibling(c))
            m_instances->SetDirty(c);
    }
}

void TransformSystem::CopyDirtyWorldTransformsOfChunk(std::uint32_t level, std::uint32_t chunk,
                                                      const std::shared_ptr<boost::promise<void>>& done) {
    {
        ProfilerScope scope("_CopyDirtyWorldTransforms");
        SoATransformComponentMemMgr& store = m_instances->GetLevel(level);
        const std::uint32_t first = chunk * kChunkGroups * 4;
        const std::uint32_t end = std::min(first + kChunkGroups * 4, store.GetCount());
        const SoATransformComponent& data = store.GetData();
        Ecs& ecs = m_world->GetEcs();
        std::lock_guard<Lock> guard(m_state->stampLock);
        for (std::uint32_t i = first; i < end; ++i) {
            if (!data.entity[i].IsValid() || !store.IsDirty(i))
                continue;
            if (auto* transform = static_cast<TransformComponent*>(
                    ecs.GetComponent(data.entity[i], m_transformId, ComponentAccess::Write)))
                store.GetWorld(i, transform->world);
        }
    }
    FinishCopy(*done);
}

void TransformSystem::FinishCopy(boost::promise<void>& done) {
    if (m_pendingCopies.fetch_sub(1, std::memory_order_acq_rel) == 1)
        done.set_value();
}

boost::future<void> TransformSystem::RunLevelStep(std::uint32_t level, std::uint32_t levelCount) {
    SoATransformComponentMemMgr& store = m_instances->GetLevel(level);
    const std::uint32_t chunks = (store.GetGroupCount() + kChunkGroups - 1) / kChunkGroups;
    std::vector<boost::future<void>> futures;
    boost::executors::generic_executor_ref& executor = GetExecutor();
    for (std::uint32_t k = 0; k < chunks; ++k) {
        if (level != 1)
            futures.push_back(AsyncLaunch(executor, [this, level, k, &executor, done = m_state->done] {
                UpdateWorldTransformsOfChunk(level, k);
                AsyncLaunch(executor, [this, level, k, done] { CopyDirtyWorldTransformsOfChunk(level, k, done); });
            }));
        if (level != levelCount - 1)
            futures.push_back(AsyncLaunch(executor, [this, level, k] { PropagateDirtyFlagsOfChunk(level, k); }));
    }
    return collect(std::move(futures));
}

boost::future<void> TransformSystem::UpdateNodeWorldTransforms() {
    ProfilerScope scope("UpdateNodeWorldTransforms");
    const std::uint32_t levelCount = m_instances->GetLevelCount();
    std::uint32_t copies = 0;
    for (std::uint32_t j = 2; j < levelCount; ++j)
        copies += (m_instances->GetLevel(j).GetGroupCount() + kChunkGroups - 1) / kChunkGroups;
    m_pendingCopies.exchange(copies + 1, std::memory_order_acq_rel);
    std::shared_ptr<boost::promise<void>> done = std::make_shared<boost::promise<void>>();
    m_state->done = done;
    boost::future<void> result = done->get_future();
    m_state->futureTaken = true;

    boost::future<void> chain = boost::make_ready_future();
    for (std::uint32_t j = 1; j < levelCount; ++j)
        chain = chain
                    .then(GetInlineExecutor(),
                          [this, j, levelCount](boost::future<void> previous) {
                              previous.get();
                              return RunLevelStep(j, levelCount);
                          })
                    .unwrap();
    m_state->lastLevel = chain.share();
    FinishCopy(*done);
    Profiler::Plot("node_count", static_cast<float>(m_instances->GetTotalCount()), 0);
    // The copies may all be done while propagation tasks of a level above an empty one still run.
    std::vector<boost::future<void>> both;
    both.push_back(std::move(result));
    both.push_back(m_state->lastLevel.then(GetInlineExecutor(), [](boost::shared_future<void> f) { f.get(); }));
    return collect(std::move(both));
}

void TransformSystem::AddInternalTransformComponents() {
    EntityCommandBuffer& buffer = GetCommandBuffer();
    for (const auto& [entity, key] : m_created)
        if (key.IsValid())
            buffer.AddComponent<InternalTransformComponent>(entity)->instance = key;
    m_created.clear();
}

std::vector<boost::future<void>> TransformSystem::LaunchChangeTasks() {
    boost::executors::generic_executor_ref& executor = GetExecutor();
    std::vector<boost::future<void>> changes;
    changes.push_back(AsyncLaunch(executor, [this] { SetDirtyTransforms(); }));
    changes.push_back(AsyncLaunch(executor, [this] { SetDirtyTransformsLevel1(); }));
    changes.push_back(AsyncLaunch(executor, [this] { SyncAttachments(); }));
    return changes;
}

boost::future<void> TransformSystem::ScheduleUpdate() {
    {
        ProfilerScope scope("ResetDirtyFlags");
        for (std::uint32_t level = 1; level < m_instances->GetLevelCount(); ++level)
            m_instances->GetLevel(level).ClearDirty();
    }
    ProcessRemovedParents();
    {
        ProfilerScope scope("CreateAndRemove");
        CreateAndRemoveTransformComponents();
    }
    return collect(LaunchChangeTasks())
        .then(GetInlineExecutor(),
              [this](boost::future<void> previous) {
                  previous.get();
                  FinishStructuralChanges();
                  return UpdateNodeWorldTransforms();
              })
        .unwrap()
        .then(GetInlineExecutor(), [this](boost::future<void> previous) {
            previous.get();
            AddInternalTransformComponents();
        });
}

void TransformSystem::Update(float, SystemExecutionContext& context) { context.AwaitFuture(ScheduleUpdate()); }

void TransformSystem::Update(float) {
    ProfilerScope scope("CreateAndSync");
    ProcessRemovedParents();
    CreateAndRemoveTransformComponents();
    boost::executors::generic_executor_ref& executor = GetExecutor();
    std::vector<boost::future<void>> changes = LaunchChangeTasks();
    detail::WaitHelping(changes, executor);
    FinishStructuralChanges();
    std::vector<boost::future<void>> world;
    world.push_back(UpdateNodeWorldTransforms());
    detail::WaitHelping(world, executor);
    world.front().get();
    AddInternalTransformComponents();
}

void RegisterTransformSystemType(TypeRegistry& registry) { registry.GetType<TransformSystem>(); }

namespace TransformSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TransformSystem, &RegisterTransformSystemType);
} // namespace TransformSystemRegistration

} // namespace Vant
