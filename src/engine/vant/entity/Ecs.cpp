#include "engine/vant/entity/Ecs.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/EcsArchive.h"
#include "engine/vant/entity/EntityInfo.h"
#include "engine/vant/entity/EntityInfoTable.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/PageAllocator.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/math/Random.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {
namespace {

constexpr const char* kEcsLocation = "engine/vant/entity/Ecs";
constexpr const char* kIndexWarningLocation = "engine/vant/entity/Ecs:177";
constexpr const char* kGenerationWarningLocation = "engine/vant/entity/Ecs:184";
constexpr const char* kGroupErrorLocation = "engine/vant/entity/Ecs:484";

bool EcsSharedKeyLess(SharedComponentKey a, SharedComponentKey b) {
    const std::uint32_t aLow = static_cast<std::uint32_t>(a), bLow = static_cast<std::uint32_t>(b);
    if (aLow != bLow)
        return aLow < bLow;
    return (a >> 32) < (b >> 32);
}

// Whether every key of the filter is in the group's list; both are sorted by low then high half.
bool EcsHoldsKeys(const SmallVector<SharedComponentKey, 2>& held, const SharedComponentKey* wanted,
                  std::uint32_t wantedCount) {
    std::size_t h = 0;
    for (std::uint32_t w = 0; w < wantedCount;) {
        if (h == held.size() || EcsSharedKeyLess(wanted[w], held[h]))
            return false;
        if (wanted[w] == held[h])
            ++w;
        ++h;
    }
    return true;
}

// A record's generation is written by creation while other threads may compare handles with it.
std::uint8_t LoadGeneration(const std::uint8_t& generation) {
    return std::atomic_ref<std::uint8_t>(const_cast<std::uint8_t&>(generation)).load(std::memory_order_relaxed);
}
void StoreGeneration(std::uint8_t& generation, std::uint8_t value) {
    std::atomic_ref<std::uint8_t>(generation).store(value, std::memory_order_relaxed);
}

} // namespace

struct Ecs::GroupTables {
    UnorderedMap<EcsGroupKey, UniquePtr<DefaultEcsGroup>> map;
    Vector<Vector<DefaultEcsGroup*>> byComponent;
    // Released chunks kept for reuse, and the chunks the groups hold.
    Vector<void*> spare;
    std::uint32_t liveChunks = 0;
    // The groups that signature changes found last, by a cheap hash of their keys: a run of the same
    // change over many entities skips the map's byte-wise key hash. Emptied whenever a group goes.
    static constexpr std::uint32_t kRecentCount = 8;
    struct Recent {
        EcsGroupKey key;
        DefaultEcsGroup* group = nullptr;
    };
    Recent recent[kRecentCount];

    static std::uint32_t RecentSlot(const EcsGroupKey& key) {
        std::uint64_t folded = key.sharedKeyHash;
        for (std::uint32_t w = 0; w < ComponentMask::kWordCount; ++w)
            folded ^= key.signature.GetWord(w) + w;
        return static_cast<std::uint32_t>((folded * 0x9E3779B97F4A7C15ull) >> 61);
    }
    void ForgetRecent() {
        for (Recent& entry : recent)
            entry.group = nullptr;
    }

    ~GroupTables() {
        for (void* chunk : spare)
            PageAllocator().Free(chunk);
    }
};

// One value per shared key in use, owned by the store, made and destroyed through its reflected type.
struct Ecs::SharedValues {
    struct Entry {
        std::int32_t references = 0;
        const Type* type = nullptr;
        void* data = nullptr;
    };
    UnorderedMap<SharedComponentKey, Entry> map;

    ~SharedValues() {
        for (auto& entry : map)
            Free(entry.second);
    }
    static void Free(Entry& entry) {
        if (!entry.data)
            return;
        entry.type->Destroy(entry.data);
        GetAllocatorCore()->Free(entry.data);
        entry.data = nullptr;
    }
};

Ecs::Ecs(TypeRegistry* types)
    : m_types(types), m_groupPool(sizeof(DefaultEcsGroup), 128, alignof(DefaultEcsGroup)),
      m_entities(MakeUnique<EntityInfoTable>(GetAllocatorCore())),
      m_groups(MakeUnique<GroupTables>(GetAllocatorCore())), m_shared(MakeUnique<SharedValues>(GetAllocatorCore())) {
    if (!m_entities || !m_groups || !m_shared)
        throw std::bad_alloc();
}

Ecs::Ecs(const Ecs& source) : Ecs(source.m_types) { CopyFrom(source); }

Ecs::~Ecs() {
    Clear();
    m_shared.reset();
    m_groups->byComponent.clear();
    m_groups->map.ClearOwned();
}

TypeRegistry& Ecs::GetTypeRegistry() const { return m_types ? *m_types : *TypeRegistry::GetInstance(); }

Entity Ecs::CreateEntity() {
    std::lock_guard<Lock> guard(m_entityLock);
    if (m_entityManager.GetGenerations().capacity() < Entity::kIndexCount)
        m_entityManager.ReserveAllIndices();
    return PublishCreated(m_entityManager.Create());
}

Entity Ecs::CreateEntity(Entity handle) {
    std::lock_guard<Lock> guard(m_entityLock);
    m_entityManager.ReserveAllIndices();
    return PublishCreated(m_entityManager.CreateWithHandle(handle));
}

Entity Ecs::PublishCreated(Entity e) {
    if (!e.IsValid())
        return e;
    m_entities->GrowTo(e.GetIndex() + 1);
    StoreGeneration((*m_entities)[e.GetIndex()].generation, e.GetGeneration());
    return e;
}

bool Ecs::IsAlive(Entity e) const {
    if (!e.IsValid())
        return false;
    const std::uint32_t index = e.GetIndex();
    // The table and the generations grow together under the lock; the table's size is published last.
    if (index >= m_entities->GetSize())
        return false;
    return LoadGeneration(m_entityManager.GetGenerations().data()[index]) == e.GetGeneration();
}

ComponentMask Ecs::GetSignature(Entity e) const {
    return IsAlive(e) ? (*m_entities)[e.GetIndex()].signature : ComponentMask();
}

void* Ecs::GetComponent(Entity e, std::int32_t componentId, ComponentAccess access) {
    if (!e.IsValid())
        return nullptr;
    const std::uint32_t index = e.GetIndex();
    const std::uint32_t size = m_entities->GetSize();
    if (index >= size) {
        if (IsLoggingEnabled()) {
            const std::string message = "WARNING: GetComponent called with entity index=" + std::to_string(index) +
                                        " is larger than entity info size=" + std::to_string(size);
            Log(message.c_str(), kIndexWarningLocation);
        }
        return nullptr;
    }
    EntityInfo& info = (*m_entities)[index];
    const std::uint8_t expected = LoadGeneration(info.generation);
    if (expected != e.GetGeneration()) {
        if (IsLoggingEnabled()) {
            const std::string message = "WARNING: GetComponent called with entity=" + std::to_string(e.GetHandle()) +
                                        ", generation=" + std::to_string(e.GetGeneration()) +
                                        ", but generation=" + std::to_string(expected) + " was expected!";
            Log(message.c_str(), kGenerationWarningLocation);
        }
        return nullptr;
    }
    if (!info.signature.Test(static_cast<std::uint32_t>(componentId)))
        return nullptr;
    // An entity whose group could not be made has a signature but no data.
    if (!info.group)
        return nullptr;
    return info.group->GetComponentData(info.row, componentId, access);
}

void* Ecs::AddComponent(Entity e, std::int32_t componentId) {
    const ComponentMask added = ComponentMask::Of(static_cast<std::uint32_t>(componentId));
    if (!IsAlive(e))
        return nullptr;
    EntityInfo& info = (*m_entities)[e.GetIndex()];
    if (info.signature.Test(static_cast<std::uint32_t>(componentId)))
        return nullptr;
    if (!MoveEntity(e, info, info.signature | added, nullptr, 0, false))
        return nullptr;
    return info.group->GetComponentData(info.row, componentId, ComponentAccess::Write);
}

void* Ecs::AddComponentDefault(Entity e, std::int32_t componentId) {
    void* address = AddComponent(e, componentId);
    if (address) {
        const ComponentManagerBase* manager = GetComponentManager(componentId);
        manager->Construct(address);
        manager->OnComponentCreated(e, componentId, address);
    }
    return address;
}

void* Ecs::AddComponentValue(Entity e, std::int32_t componentId, void* source, bool move) {
    void* address = AddComponent(e, componentId);
    if (address) {
        const ComponentManagerBase* manager = GetComponentManager(componentId);
        if (move)
            manager->MoveConstruct(address, source);
        else
            manager->CopyConstruct(address, source);
        manager->OnComponentCreated(e, componentId, address);
    }
    return address;
}

bool Ecs::RemoveComponent(Entity e, std::int32_t componentId) {
    if (!IsAlive(e))
        return false;
    const ComponentMask removed = ComponentMask::Of(static_cast<std::uint32_t>(componentId));
    const EntityInfo& info = (*m_entities)[e.GetIndex()];
    if ((info.signature & removed).IsEmpty())
        return false;
    return SetSignature(e, info.signature & ~removed);
}

bool Ecs::RemoveComponents(Entity e, const ComponentMask& mask) {
    if (!IsAlive(e))
        return false;
    const EntityInfo& info = (*m_entities)[e.GetIndex()];
    const ComponentMask kept = info.signature & ~mask;
    if (kept == info.signature)
        return false;
    return SetSignature(e, kept);
}

bool Ecs::DiscardUnbuiltComponent(Entity e, std::int32_t componentId) {
    const ComponentMask dropped = ComponentMask::Of(static_cast<std::uint32_t>(componentId));
    if (!IsAlive(e))
        return false;
    EntityInfo& info = (*m_entities)[e.GetIndex()];
    if ((info.signature & dropped).IsEmpty())
        return false;
    return MoveEntity(e, info, info.signature & ~dropped, nullptr, 0, false, componentId);
}

ComponentMask Ecs::ApplySignature(Entity e, const ComponentMask& signature) {
    if (!IsAlive(e))
        return ComponentMask();
    const ComponentMask old = (*m_entities)[e.GetIndex()].signature;
    if (old == signature || !SetSignature(e, signature))
        return ComponentMask();
    const ComponentMask added = signature & ~old;
    added.ForEach([&](std::uint32_t id) {
        const std::int32_t componentId = static_cast<std::int32_t>(id);
        GetComponentManager(componentId)->Construct(GetComponent(e, componentId, ComponentAccess::Write));
    });
    return added;
}

bool Ecs::SetSignature(Entity e, const ComponentMask& signature) {
    if (!IsAlive(e))
        return false;
    EntityInfo& info = (*m_entities)[e.GetIndex()];
    if (info.signature == signature && (info.group || (signature.IsEmpty() && info.sharedKeys.empty())))
        return true;
    return MoveEntity(e, info, signature, nullptr, 0, false);
}

bool Ecs::SetSharedKeys(Entity e, const SharedComponentKey* keys, std::uint32_t keyCount) {
    if (!IsAlive(e))
        return false;
    return MoveEntity(e, (*m_entities)[e.GetIndex()], (*m_entities)[e.GetIndex()].signature, keys, keyCount, true);
}

bool Ecs::MoveEntity(Entity e, EntityInfo& info, const ComponentMask& signature, const SharedComponentKey* keys,
                     std::uint32_t keyCount, bool replaceKeys, std::int32_t unbuilt) {
    // New keys are copied first: they may be the record's own list, which changes below.
    SmallVector<SharedComponentKey, 2> replacement;
    std::uint64_t keyHash = info.sharedKeyHash;
    if (replaceKeys) {
        replacement.assign(keys, keys + keyCount);
        keyHash = 0;
        for (SharedComponentKey key : replacement)
            keyHash ^= key;
    }
    const SmallVector<SharedComponentKey, 2>& newKeys = replaceKeys ? replacement : info.sharedKeys;

    // The target first: a change that no group can hold is refused before anyone hears of it, so
    // the entity keeps its data.
    DefaultEcsGroup* source = info.group;
    DefaultEcsGroup* target = nullptr;
    if (!signature.IsEmpty() || !newKeys.empty()) {
        const EcsGroupKey key{signature, keyHash};
        GroupTables::Recent& recent = m_groups->recent[GroupTables::RecentSlot(key)];
        if (recent.group && recent.key == key) {
            target = recent.group;
        } else {
            target = FindGroup(key);
            if (!target)
                target = CreateGroup(signature, newKeys.data(), static_cast<std::uint32_t>(newKeys.size()));
            if (!target)
                return false;
            recent.key = key;
            recent.group = target;
        }
    }
    if (target && target == source) {
        // Another key list with the same hash: nothing moves.
        if (replaceKeys)
            info.sharedKeys.assign(replacement.begin(), replacement.end());
        return true;
    }

    const ComponentMask old = info.signature;
    (old & ~signature).ForEach([&](std::uint32_t id) {
        const std::int32_t componentId = static_cast<std::int32_t>(id);
        if (componentId == unbuilt)
            return;
        if (ComponentManagerBase* manager = GetComponentManager(componentId))
            manager->OnComponentRemoved(e, componentId, GetComponent(e, componentId, ComponentAccess::Read));
    });

    std::int32_t row = -1;
    if (source && target) {
        row = target->AddEntity(e);
        // Both column lists ascend by id: one merge pairs each source column with its target.
        const Vector<ComponentInfo>& from = source->GetComponentInfos();
        const Vector<ComponentInfo>& to = target->GetComponentInfos();
        const DefaultEcsGroup::RowLocation sourceRow = source->Locate(info.row);
        const DefaultEcsGroup::RowLocation targetRow = target->Locate(row);
        std::size_t t = 0;
        for (const ComponentInfo& column : from) {
            const std::int32_t componentId = column.componentId;
            while (t < to.size() && to[t].componentId < componentId)
                ++t;
            ComponentManagerBase* manager = GetComponentManager(componentId);
            void* fromAddress = DefaultEcsGroup::Address(sourceRow, column);
            if (t == to.size() || to[t].componentId != componentId) {
                if (componentId != unbuilt)
                    manager->Destroy(fromAddress);
                info.signature.Reset(static_cast<std::uint32_t>(componentId));
                continue;
            }
            void* toAddress = DefaultEcsGroup::Address(targetRow, to[t]);
            manager->Relocate(toAddress, fromAddress);
            if (manager->GetMovedObservers().GetCount() != 0)
                manager->OnComponentMoved(e, componentId, fromAddress, toAddress);
        }
        source->RemoveEntity(e);
    } else if (source) {
        RemoveEntityFromGroup(e, info, unbuilt);
    } else if (target) {
        row = target->AddEntity(e);
    }
    info.signature = signature;
    info.row = row;
    info.group = target;
    if (replaceKeys) {
        info.sharedKeys.assign(replacement.begin(), replacement.end());
        info.sharedKeyHash = keyHash;
    }
    return true;
}

void Ecs::RemoveEntityFromGroup(Entity e, EntityInfo& info, std::int32_t unbuilt) {
    DefaultEcsGroup* group = info.group;
    group->VisitComponents(
        e,
        [&](std::int32_t componentId, void* data) {
            if (componentId != unbuilt)
                GetComponentManager(componentId)->Destroy(data);
            info.signature.Reset(static_cast<std::uint32_t>(componentId));
        },
        ComponentMask::Full());
    group->RemoveEntity(e);
}

bool Ecs::DestroyEntity(Entity e) {
    if (!IsAlive(e))
        return false;
    EntityInfo& info = (*m_entities)[e.GetIndex()];
    info.signature.ForEach([&](std::uint32_t id) {
        const std::int32_t componentId = static_cast<std::int32_t>(id);
        if (ComponentManagerBase* manager = GetComponentManager(componentId))
            manager->OnComponentRemoved(e, componentId, GetComponent(e, componentId, ComponentAccess::Read));
    });
    // The record's keys are its group's (a group is made for them whenever they are set).
    const SmallVector<SharedComponentKey, 2> keys(info.sharedKeys.begin(), info.sharedKeys.end());
    for (SharedComponentKey key : keys)
        ReleaseSharedComponent(key);
    if (info.group)
        RemoveEntityFromGroup(e, info);
    info.signature = ComponentMask();
    info.sharedKeys.clear();
    info.sharedKeyHash = 0;
    info.group = nullptr;
    info.row = -1;
    m_entityManager.Destroy(e);
    return true;
}

void Ecs::DestroyAllEntities() {
    const std::uint32_t size = m_entities->GetSize();
    for (std::uint32_t index = 0; index < size; ++index) {
        const Entity e = Entity::Make(index, (*m_entities)[index].generation);
        if (IsAlive(e))
            DestroyEntity(e);
    }
    m_entities->Reset();
    m_entityManager = EntityManager();
}

void Ecs::Clear() {
    for (std::int32_t id : m_registrationOrder)
        if (ComponentManagerBase* manager = GetComponentManager(id))
            manager->ClearRemovedObservers();
    DestroyAllEntities();
}

void Ecs::CopyFrom(const Ecs& source) {
    CopyRegistrationFrom(source);
    SetChangeVersion(source.GetChangeVersion());
    Ecs& from = const_cast<Ecs&>(source); // read access only: nothing is stamped

    // Each id once, in registration order.
    SmallVector<std::int32_t, 32> ids;
    ComponentMask seen;
    for (std::int32_t id : m_registrationOrder) {
        if (seen.Test(static_cast<std::uint32_t>(id)) || !GetComponentManager(id))
            continue;
        seen.Set(static_cast<std::uint32_t>(id));
        ids.push_back(id);
    }

    Vector<Entity> listed;
    source.GetEntities(listed);
    // Every entity takes its whole signature at once (one row each, index order); then the values
    // are copied id by id, as the created observers are told.
    for (Entity e : listed) {
        CreateEntity(e);
        ComponentMask signature;
        for (std::int32_t id : ids)
            if (from.GetComponent(e, id, ComponentAccess::Read))
                signature.Set(static_cast<std::uint32_t>(id));
        SetSignature(e, signature);
    }
    for (std::int32_t id : ids) {
        const ComponentManagerBase* manager = GetComponentManager(id);
        for (Entity e : listed) {
            void* to = GetComponent(e, id, ComponentAccess::Write);
            if (!to)
                continue;
            manager->CopyConstruct(to, from.GetComponent(e, id, ComponentAccess::Read));
            manager->OnComponentCreated(e, id, to);
        }
    }
}

bool Ecs::SetSharedComponent(Entity e, SharedComponentKey key, const void* value) {
    if (!IsAlive(e))
        return false;
    EntityInfo& info = (*m_entities)[e.GetIndex()];
    const TypeHash typeHash = static_cast<TypeHash>(static_cast<std::uint32_t>(key));
    const Type* type = nullptr;
    if (m_shared->map.find(key) == m_shared->map.end()) {
        type = GetTypeRegistry().FindType(typeHash);
        if (!type) {
            if (IsLoggingEnabled()) {
                const std::string message = "ERROR: SetSharedComponent: no reflected type has the hash " +
                                            std::to_string(ToUint(typeHash)) + "; the shared value is not set";
                Log(message.c_str(), kEcsLocation);
            }
            return false;
        }
    }

    // The new key list: the key of the same type (if any) gives way to the new one.
    SmallVector<SharedComponentKey, 2> keys(info.sharedKeys.begin(), info.sharedKeys.end());
    bool releases = false;
    SharedComponentKey released = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (static_cast<std::uint32_t>(keys[i]) != static_cast<std::uint32_t>(key))
            continue;
        if (static_cast<std::uint32_t>(keys[i]) != 0) {
            released = keys[i];
            releases = true;
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
        }
        break;
    }
    keys.push_back(key);
    // Make sure a group can hold the entity before any count changes.
    std::uint64_t keyHash = 0;
    for (SharedComponentKey k : keys)
        keyHash ^= k;
    if (!FindGroup(EcsGroupKey{info.signature, keyHash}) &&
        !CreateGroup(info.signature, keys.data(), static_cast<std::uint32_t>(keys.size())))
        return false;

    if (releases)
        ReleaseSharedComponent(released);
    auto found = m_shared->map.find(key);
    if (found == m_shared->map.end()) {
        if (!type)
            type = GetTypeRegistry().FindType(typeHash); // the value was the last of its key
        if (!type)
            return false;
        void* data = GetAllocatorCore()->Allocate(type->GetSize() ? type->GetSize() : 1);
        if (!data)
            throw std::bad_alloc();
        try {
            type->CopyConstruct(data, value);
        } catch (...) {
            GetAllocatorCore()->Free(data);
            throw;
        }
        found = m_shared->map.emplace(key, SharedValues::Entry{0, type, data}).first;
    }
    ++found->second.references;
    return MoveEntity(e, info, info.signature, keys.data(), static_cast<std::uint32_t>(keys.size()), true);
}

void Ecs::ReleaseSharedComponent(SharedComponentKey key) {
    auto found = m_shared->map.find(key);
    if (found == m_shared->map.end()) {
        if (IsLoggingEnabled()) {
            const std::string message =
                "WARNING: ReleaseSharedComponent: no shared value has the key " + std::to_string(key);
            Log(message.c_str(), kEcsLocation);
        }
        return;
    }
    if (--found->second.references > 0)
        return;
    SharedValues::Free(found->second);
    m_shared->map.erase(found);
}

std::int32_t Ecs::GetSharedReferenceCount(SharedComponentKey key) const {
    auto found = m_shared->map.find(key);
    return found == m_shared->map.end() ? 0 : found->second.references;
}

std::size_t Ecs::GetSharedValueCount() const { return m_shared->map.size(); }

std::int32_t Ecs::RegisterComponentType(TypeHash typeHash, TypeRegistry* types) {
    return RegisterComponentTypeFromRecord(typeHash, types ? *types : GetTypeRegistry());
}

void Ecs::ForEachComponentManager(EcsManagerVisitor visitor) const {
    for (std::int32_t id : m_registrationOrder)
        visitor.function(visitor.context, id, GetComponentManager(id));
}

void Ecs::GetEntities(Vector<Entity>& out) const {
    const std::uint32_t size = m_entities->GetSize();
    for (std::uint32_t index = 0; index < size; ++index) {
        const EntityInfo& info = (*m_entities)[index];
        if (!info.signature.IsEmpty())
            out.push_back(Entity::Make(index, LoadGeneration(info.generation)));
    }
}

void Ecs::GetEntitiesWithMask(Vector<Entity>& out, const ComponentMask& mask) const {
    const std::uint32_t size = m_entities->GetSize();
    for (std::uint32_t index = 0; index < size; ++index) {
        const EntityInfo& info = (*m_entities)[index];
        const Entity e = Entity::Make(index, LoadGeneration(info.generation));
        if (info.signature.ContainsAll(mask) && IsAlive(e))
            out.push_back(e);
    }
}

void Ecs::FilterEntities(Vector<Entity>& out, const Vector<Entity>& list, const ComponentMask& mask) const {
    for (Entity e : list)
        if (IsAlive(e) && (*m_entities)[e.GetIndex()].signature.ContainsAll(mask))
            out.push_back(e);
}

void Ecs::SortEntitiesByIndex(Vector<Entity>& list) {
    std::sort(list.begin(), list.end(), [](Entity a, Entity b) { return a.GetIndex() < b.GetIndex(); });
}

void Ecs::Pack(Serializer& serializer) { EcsArchive::Pack(*this, serializer); }

void Ecs::Unpack(Serializer& serializer) { EcsArchive::Unpack(*this, serializer); }

bool Ecs::Serialize(Serializer& serializer, Ecs& store) {
    if (serializer.IsReading())
        EcsArchive::Unpack(store, serializer);
    else
        EcsArchive::Pack(store, serializer);
    return true;
}

void Ecs::VisitStorageGroups(EcsGroupVisitor visitor, const ComponentMask& include, const ComponentMask& exclude,
                             const SharedComponentKey* keys, std::uint32_t keyCount) const {
    ProfilerScope scope("VisitStorageGroups");
    const Vector<Vector<DefaultEcsGroup*>>& lists = m_groups->byComponent;
    // The included id with the fewest groups, the lowest id among equals. An included id that never
    // had a group leaves nothing to select.
    const Vector<DefaultEcsGroup*>* candidate = nullptr;
    std::uint32_t candidateId = 0;
    bool unheard = false;
    include.ForEach([&](std::uint32_t id) {
        if (id >= lists.size()) {
            unheard = true;
            return;
        }
        if (!candidate || lists[id].size() < candidate->size()) {
            candidate = &lists[id];
            candidateId = id;
        }
    });
    if (!candidate || unheard)
        return;

    ProfilerScope groupsScope("VisitGroups");
    // Every group of the list has the candidate: with nothing else asked, no test is needed.
    const bool takeAll = (include | exclude) == ComponentMask::Of(candidateId);
    for (DefaultEcsGroup* group : *candidate) {
        if (!takeAll && !group->GetSignature().Matches(include, exclude))
            continue;
        if (keyCount != 0 && !EcsHoldsKeys(group->GetSharedKeys(), keys, keyCount))
            continue;
        visitor.function(visitor.context, group);
    }
}

void Ecs::CollectGroups(Vector<DefaultEcsGroup*>& out, const ComponentMask& include,
                        const ComponentMask& exclude) const {
    VisitStorageGroups([&out](DefaultEcsGroup* group) { out.push_back(group); }, include, exclude);
}

void Ecs::ForEachWithComponent(std::int32_t componentId, EcsComponentVisitor visitor) {
    WalkColumn(componentId, visitor, false, 0);
}

void Ecs::ForEachChangedComponent(std::int32_t componentId, EcsComponentVisitor visitor, std::uint32_t version) {
    WalkColumn(componentId, visitor, true, version);
}

void Ecs::WalkColumn(std::int32_t componentId, EcsComponentVisitor visitor, bool changedOnly, std::uint32_t version) {
    const Vector<DefaultEcsGroup*>* list = GetGroupsWithComponent(componentId);
    if (!list || list->empty())
        return;
    // The query's one allocation: the list of its groups, taken whole.
    Vector<DefaultEcsGroup*> groups;
    groups.reserve(list->size());
    CollectGroups(groups, ComponentMask::Of(static_cast<std::uint32_t>(componentId)), ComponentMask());
    for (DefaultEcsGroup* group : groups) {
        const ComponentInfo& column = *group->FindColumn(componentId);
        const Vector<EcsChunk>& chunks = group->GetChunks();
        const Vector<Entity>& entities = group->GetEntities();
        const Vector<std::uint32_t>& versions = group->GetChunkVersions()[static_cast<std::size_t>(column.columnIndex)];
        const std::size_t rowsPerChunk = static_cast<std::size_t>(group->GetRowsPerChunk());
        for (std::size_t c = chunks.size(); c-- > 0;) {
            const EcsChunk& chunk = chunks[c];
            if (chunk.rowsUsed == 0 || (changedOnly && versions[c] <= version))
                continue;
            const std::size_t first = c * rowsPerChunk;
            if (first >= entities.size() || first + chunk.rowsUsed > entities.size())
                Abort("ERROR: a storage chunk holds rows beyond its group's entity list", kEcsLocation);
            unsigned char* data = chunk.data + column.offset;
            const std::size_t size = static_cast<std::size_t>(column.size);
            for (std::size_t row = chunk.rowsUsed; row-- > 0;)
                visitor.function(visitor.context, entities[first + row], data + row * size);
        }
    }
}

void* Ecs::TakeChunk() {
    ++m_groups->liveChunks;
    if (!m_groups->spare.empty()) {
        void* chunk = m_groups->spare.back();
        m_groups->spare.pop_back();
        return chunk;
    }
    return PageAllocator().Allocate(DefaultEcsGroup::kChunkSize);
}

void Ecs::ReturnChunk(void* chunk) {
    --m_groups->liveChunks;
    m_groups->spare.push_back(chunk);
}

void Ecs::TrimSpareChunks() {
    Vector<void*>& spare = m_groups->spare;
    const std::size_t keep = std::max<std::size_t>(kSpareChunks, spare.size() / 2);
    while (spare.size() > keep) {
        PageAllocator().Free(spare.back());
        spare.pop_back();
    }
}

void Ecs::OnEntityRowChanged(Entity entity, std::int32_t, std::int32_t newRow) {
    EntityInfo& info = (*m_entities)[entity.GetIndex()];
    if (info.group)
        info.row = newRow;
}

DefaultEcsGroup* Ecs::FindGroup(const EcsGroupKey& key) const {
    auto found = m_groups->map.find(key);
    return found != m_groups->map.end() ? found->second.get() : nullptr;
}

DefaultEcsGroup* Ecs::CreateGroup(const ComponentMask& signature, const SharedComponentKey* keys,
                                  std::uint32_t keyCount) {
    if (signature.IsEmpty() && keyCount == 0)
        return nullptr;

    SmallVector<EcsColumn, 16> columns;
    bool failed = false;
    signature.ForEach([&](std::uint32_t id) {
        const std::int32_t componentId = static_cast<std::int32_t>(id);
        if (const ComponentManagerBase* manager = GetComponentManager(componentId)) {
            columns.push_back(EcsColumn{componentId, manager->GetComponentSize(), manager->GetComponentAlignment()});
            return;
        }
        failed = true;
        if (IsLoggingEnabled()) {
            const std::string message =
                "Register component first before creating group. Failed to create group. Component id " +
                std::to_string(id);
            Log(message.c_str(), kGroupErrorLocation);
        }
    });
    if (failed)
        return nullptr;

    // A row that fits no chunk would give a group that can hold nothing.
    SmallVector<std::int32_t, 16> offsets;
    offsets.resize(columns.size());
    if (DefaultEcsGroup::ComputeLayout(columns.data(), static_cast<std::uint32_t>(columns.size()), offsets.data()) ==
        0) {
        if (IsLoggingEnabled()) {
            std::uint64_t rowBytes = 0;
            std::uint32_t alignment = 1;
            for (const EcsColumn& column : columns) {
                rowBytes += column.size;
                alignment = column.alignment > alignment ? column.alignment : alignment;
            }
            const std::string message = "ERROR: Failed to create group. A row of " + std::to_string(rowBytes) +
                                        " bytes aligned to " + std::to_string(alignment) +
                                        " does not fit a storage chunk of " +
                                        std::to_string(DefaultEcsGroup::kChunkSize) + " bytes";
            Log(message.c_str(), kEcsLocation);
        }
        return nullptr;
    }

    void* memory = m_groupPool.Allocate(sizeof(DefaultEcsGroup));
    if (!memory)
        throw std::bad_alloc();
    UniquePtr<DefaultEcsGroup> group(new (memory) DefaultEcsGroup(this, GetAllocatorCore()),
                                     UniquePtrDeleter<DefaultEcsGroup>(&m_groupPool));
    group->Init(columns.data(), static_cast<std::uint32_t>(columns.size()), keys, keyCount);

    const EcsGroupKey key{signature, group->GetSharedKeyHash()};
    if (DefaultEcsGroup* existing = FindGroup(key))
        return existing;
    DefaultEcsGroup* created = group.get();
    signature.ForEach([&](std::uint32_t id) {
        if (m_groups->byComponent.size() <= id)
            m_groups->byComponent.resize(id + 1);
        m_groups->byComponent[id].push_back(created);
    });
    m_groups->map.emplace(key, std::move(group));
    return created;
}

void Ecs::RemoveGroup(DefaultEcsGroup* group) {
    m_groups->ForgetRecent();
    group->GetSignature().ForEach([&](std::uint32_t id) {
        Vector<DefaultEcsGroup*>& list = m_groups->byComponent[id];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == group) {
                list[i] = list.back();
                list.pop_back();
                break;
            }
        }
    });
    m_groups->map.erase(EcsGroupKey{group->GetSignature(), group->GetSharedKeyHash()});
}

void Ecs::RemoveEmptyStorageGroups(int count) {
    ProfilerScope scope("RemoveEmptyStorageGroups");
    TrimSpareChunks();
    auto& map = m_groups->map;
    if (count <= 0) {
        SmallVector<DefaultEcsGroup*, 16> empty;
        for (auto& entry : map)
            if (entry.second->GetEntities().empty())
                empty.push_back(entry.second.get());
        for (DefaultEcsGroup* group : empty)
            RemoveGroup(group);
        return;
    }
    for (int probe = 0; probe < count; ++probe) {
        if (map.empty())
            return;
        const std::int32_t r = Random::GetThreadLocal().GetInt(0, static_cast<std::int32_t>(map.size()) - 1);
        DefaultEcsGroup* group = std::next(map.begin(), r)->second.get();
        if (group->GetEntities().empty())
            RemoveGroup(group);
    }
}

const EntityInfo& Ecs::GetEntityInfo(std::uint32_t index) const { return (*m_entities)[index]; }

std::uint32_t Ecs::GetEntityTableSize() const { return m_entities->GetSize(); }

std::size_t Ecs::GetGroupCount() const { return m_groups->map.size(); }

const Vector<DefaultEcsGroup*>* Ecs::GetGroupsWithComponent(std::int32_t componentId) const {
    if (componentId < 0 || static_cast<std::size_t>(componentId) >= m_groups->byComponent.size())
        return nullptr;
    return &m_groups->byComponent[static_cast<std::size_t>(componentId)];
}

} // namespace Vant
