#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/vant/entity/ComponentAccess.h"
#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/EcsBase.h"
#include "engine/vant/entity/EcsGroupKey.h"
#include "vuz/vant/reflection/Entity.h"
#include "engine/vant/entity/SharedComponentKey.h"
#include "vuz/vant/base/Lock.h"
#include "vuz/vant/base/PagedBlockAllocator.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class DefaultEcsGroup;
class EntityInfoTable;
struct EntityInfo;

// A world's entity store: entity records by index and the storage groups that hold component
// data, one group per signature and shared key set.
// Threads: only creation is locked, and lookups (IsAlive, GetSignature, GetComponent) may run on
// other threads while entities are created: records never move and the table's size is published
// after a record is ready. Everything else (signature changes, destruction, groups, registration)
// belongs to one thread at a time and must not overlap any other use of the store.
class Ecs : public EcsBase {
public:
    Ecs();
    ~Ecs() override;

    Entity CreateEntity();
    // Makes exactly that handle alive (copies and saved stores re-create their entities so).
    Entity CreateEntity(Entity handle);
    // Removed observers of every component first (ascending ids), then the data; false when dead.
    bool DestroyEntity(Entity e);
    bool IsAlive(Entity e) const;
    // Empty when e is not alive.
    ComponentMask GetSignature(Entity e) const;
    // The component's data, or null: invalid handle, index beyond the table or stale generation
    // (these two with a warning), component absent, entity in no group. A write stamps versions.
    void* GetComponent(Entity e, std::int32_t componentId, ComponentAccess access);
    // Moves e's row to the group of the new signature (same shared keys): removed observers for the
    // components it loses, then each kept value move-constructed into the new row (moved observers)
    // and each lost one destroyed. Components it gains are left unconstructed for the caller.
    void SetSignature(Entity e, const ComponentMask& signature);
    // Destroys every live entity without telling removed observers; empties the entity table and
    // the entity manager. Groups stay.
    void Clear();

    DefaultEcsGroup* FindGroup(const EcsGroupKey& key) const;
    // Null for the empty signature without keys, for an id without a manager (logged, every such
    // id) and for a row that fits no chunk (logged).
    DefaultEcsGroup* CreateGroup(const ComponentMask& signature, const SharedComponentKey* keys,
                                 std::uint32_t keyCount);
    // count 0: every empty group goes; n > 0: n random probes, each removing the group it hits when
    // that one is empty.
    void RemoveEmptyStorageGroups(int count);

    void OnEntityRowChanged(Entity entity, std::int32_t oldRow, std::int32_t newRow) override;

    // The record of an index below GetEntityTableSize().
    const EntityInfo& GetEntityInfo(std::uint32_t index) const;
    std::uint32_t GetEntityTableSize() const;
    std::size_t GetGroupCount() const;
    // The groups whose signature has the id; null when none ever had it.
    const Vector<DefaultEcsGroup*>* GetGroupsWithComponent(std::int32_t componentId) const;
    const PagedBlockAllocator& GetGroupPool() const { return m_groupPool; }

private:
    struct GroupTables;

    void RemoveEntityFromGroup(Entity e, EntityInfo& info);
    void RemoveGroup(DefaultEcsGroup* group);
    Entity PublishCreated(Entity e);

    PagedBlockAllocator m_groupPool;
    // Behind a pointer so that includers of the store need not see the record type.
    UniquePtr<EntityInfoTable> m_entities;
    UniquePtr<GroupTables> m_groups;
    Lock m_entityLock;
};

} // namespace Vant
