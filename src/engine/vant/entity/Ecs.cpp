#include "engine/vant/entity/Ecs.h"

#include <atomic>
#include <iterator>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/EntityInfo.h"
#include "engine/vant/entity/EntityInfoTable.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/math/Random.h"

namespace Vant {
namespace {

constexpr const char* kEcsLocation = "engine/vant/entity/Ecs";
constexpr const char* kIndexWarningLocation = "engine/vant/entity/Ecs:177";
constexpr const char* kGenerationWarningLocation = "engine/vant/entity/Ecs:184";
constexpr const char* kGroupErrorLocation = "engine/vant/entity/Ecs:484";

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
};

Ecs::Ecs()
    : m_groupPool(sizeof(DefaultEcsGroup), 128, alignof(DefaultEcsGroup)),
      m_entities(MakeUnique<EntityInfoTable>(GetAllocatorCore())),
      m_groups(MakeUnique<GroupTables>(GetAllocatorCore())) {}

Ecs::~Ecs() {
    Clear();
    m_groups->byComponent.clear();
    m_groups->map.ClearOwned();
}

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

void Ecs::SetSignature(Entity e, const ComponentMask& signature) {
    if (!IsAlive(e))
        return;
    EntityInfo& info = (*m_entities)[e.GetIndex()];
    const ComponentMask old = info.signature;
    if (old == signature && info.group)
        return;

    (old & ~signature).ForEach([&](std::uint32_t id) {
        const std::int32_t componentId = static_cast<std::int32_t>(id);
        if (ComponentManagerBase* manager = GetComponentManager(componentId))
            manager->OnComponentRemoved(e, componentId, GetComponent(e, componentId, ComponentAccess::Read));
    });

    // The entity's own group, not a lookup by its old signature: after a failed group creation a
    // group of that signature may exist without holding the entity.
    DefaultEcsGroup* source = info.group;
    DefaultEcsGroup* target = FindGroup(EcsGroupKey{signature, info.sharedKeyHash});
    if (!target)
        target = CreateGroup(signature, info.sharedKeys.data(), static_cast<std::uint32_t>(info.sharedKeys.size()));

    std::int32_t row = -1;
    if (source && target) {
        row = target->AddEntity(e);
        source->VisitComponents(
            e,
            [&](std::int32_t componentId, void* from) {
                const ComponentManagerBase* manager = GetComponentManager(componentId);
                if (!target->GetSignature().Test(static_cast<std::uint32_t>(componentId))) {
                    manager->Destroy(from);
                    info.signature.Reset(static_cast<std::uint32_t>(componentId));
                    return;
                }
                void* to = target->GetComponentData(row, componentId, ComponentAccess::Read);
                manager->MoveConstruct(to, from);
                manager->OnComponentMoved(e, componentId, from, to);
            },
            ComponentMask::Full());
        source->RemoveEntity(e);
    } else if (source) {
        RemoveEntityFromGroup(e, info);
    } else if (target) {
        row = target->AddEntity(e);
    }
    info.signature = signature;
    info.row = row;
    info.group = target;
}

void Ecs::RemoveEntityFromGroup(Entity e, EntityInfo& info) {
    DefaultEcsGroup* group = info.group;
    group->VisitComponents(
        e,
        [&](std::int32_t componentId, void* data) {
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

void Ecs::Clear() {
    for (std::int32_t id : m_registrationOrder)
        if (ComponentManagerBase* manager = GetComponentManager(id))
            manager->ClearRemovedObservers();
    const std::uint32_t size = m_entities->GetSize();
    for (std::uint32_t index = 0; index < size; ++index) {
        const Entity e = Entity::Make(index, (*m_entities)[index].generation);
        if (IsAlive(e))
            DestroyEntity(e);
    }
    m_entities->Reset();
    m_entityManager = EntityManager();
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
