#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/vant/entity/ComponentAccess.h"
#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/EcsBase.h"
#include "engine/vant/entity/EcsGroupKey.h"
#include "engine/vant/entity/SharedComponentKey.h"
#include "vuz/vant/base/Lock.h"
#include "vuz/vant/base/PagedBlockAllocator.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class DefaultEcsGroup;
class EntityInfoTable;
struct EcsChunkVisitorState;
struct EcsQueryDesc;
class Serializer;
class TypeRegistry;
struct EntityInfo;

// Called with each storage group a selection takes.
struct EcsGroupVisitor {
    void (*function)(void* context, DefaultEcsGroup* group);
    void* context;
};
// Called with an entity and the address of one of its components.
struct EcsComponentVisitor {
    void (*function)(void* context, Entity entity, void* address);
    void* context;
};
// Called with a registered component id and its manager.
struct EcsManagerVisitor {
    void (*function)(void* context, std::int32_t componentId, ComponentManagerBase* manager);
    void* context;
};

// A world's entity store: entity records by index and the storage groups that hold component
// data, one group per signature and shared key set, plus the reference-counted values of shared
// components. Reflected types (component types named by hash, shared values) come from the store's
// type registry.
// Threads: only creation is locked, and lookups (IsAlive, GetSignature, GetComponent) may run on
// other threads while entities are created: records never move and the table's size is published
// after a record is ready. Selections and walks only read the structure and may run together.
// Everything else (signature changes, shared components, destruction, groups, registration) belongs
// to one thread at a time and must not overlap any other use of the store.
class Ecs : public EcsBase {
public:
    // A null registry means the process registry.
    explicit Ecs(TypeRegistry* types = nullptr);
    // The source's managers (shared), ids and entities, each component copied under the same handle;
    // no singletons, no shared components. Created observers hear of every copied component.
    Ecs(const Ecs& source);
    Ecs& operator=(const Ecs&) = delete;
    ~Ecs() override;

    // The signature of the types on this store's ids (see ComponentIdRegistry::MakeSignature).
    template <class... T> ComponentMask MakeSignature() { return m_componentIds.MakeSignature<T...>(); }

    Entity CreateEntity();
    // Makes exactly that handle alive (copies and saved stores re-create their entities so).
    Entity CreateEntity(Entity handle);
    // Removed observers of every component first (ascending ids), then its shared keys are released
    // and the data destroyed; false when dead.
    bool DestroyEntity(Entity e);
    bool IsAlive(Entity e) const;
    // Empty when e is not alive.
    ComponentMask GetSignature(Entity e) const;
    // The component's data, or null: invalid handle, index beyond the table or stale generation
    // (these two with a warning), component absent, entity in no group. A write stamps versions.
    void* GetComponent(Entity e, std::int32_t componentId, ComponentAccess access);

    // Adds the component through one row move and returns its slot, write-stamped and NOT
    // constructed: the caller constructs it. Null when e is dead or has the component already, or
    // when its new group cannot be made (logged; e keeps what it had). An id of 256 or more throws
    // "invalid bitset position".
    void* AddComponent(Entity e, std::int32_t componentId);
    // The same, default-constructed, and the created observers told.
    void* AddComponentDefault(Entity e, std::int32_t componentId);
    // The same, move- or copy-constructed from `source`, and the created observers told. The source
    // stays the caller's (a moved-from value is the caller's to destroy).
    void* AddComponentValue(Entity e, std::int32_t componentId, void* source, bool move);
    // Removed observers, then the value destroyed with one row move. False when e is dead or lacks
    // the component; an id of 256 or more throws.
    bool RemoveComponent(Entity e, std::int32_t componentId);
    // Every component of the mask that e has, in one row move. False when e is dead or has none.
    bool RemoveComponents(Entity e, const ComponentMask& mask);
    // Takes back a component that AddComponent gave a slot for but whose construction failed: e
    // moves to its signature without it, the slot is neither destroyed nor moved, and nobody is
    // told. False when e is dead or lacks the id.
    bool DiscardUnbuiltComponent(Entity e, std::int32_t componentId);
    // Moves e to the signature in one row move and default-constructs the components it gains
    // (ascending ids, no created observers: the caller fills and announces them). Returns the ids
    // gained; empty when the signature is e's own or the change was refused.
    ComponentMask ApplySignature(Entity e, const ComponentMask& signature);
    // Moves e's row to the group of the new signature (same shared keys): removed observers for the
    // components it loses, then each kept value relocated into the new row (moved observers)
    // and each lost one destroyed. Components it gains are left unconstructed for the caller. False,
    // with nothing changed, when e is dead or the new group cannot be made (logged).
    bool SetSignature(Entity e, const ComponentMask& signature);
    // Destroys every live entity without telling removed observers (their lists are emptied for
    // good); empties the entity table and the entity manager. Groups stay, empty.
    void Clear();

    // Gives e the shared value of `key` (low half: the value's type hash, high half: which value).
    // A key of the same type that e holds is released first. The first reference of a key copies
    // `value` through the reflected type; later ones ignore it. Moves e's row to the group of its new
    // key set. False, with nothing changed, when e is dead or the type is not reflected (logged).
    bool SetSharedComponent(Entity e, SharedComponentKey key, const void* value);
    // Moves e's row to the group of its signature and these keys; no reference counts change.
    // False, with nothing changed, when e is dead or the group cannot be made.
    bool SetSharedKeys(Entity e, const SharedComponentKey* keys, std::uint32_t keyCount);
    // One reference less; the last one destroys the value. A key not held is logged and ignored.
    void ReleaseSharedComponent(SharedComponentKey key);
    // 0 for a key nobody holds.
    std::int32_t GetSharedReferenceCount(SharedComponentKey key) const;
    std::size_t GetSharedValueCount() const;

    // Files a plain manager for a reflected type (its operations, size and alignment from the
    // record; `types` null means the store's registry) and returns its id. A type that already has
    // a manager keeps it (its id is returned); one the registry lacks gets nothing (-1).
    std::int32_t RegisterComponentType(TypeHash typeHash, TypeRegistry* types = nullptr);
    // The visitor for every id of the registration order, in that order.
    void ForEachComponentManager(EcsManagerVisitor visitor) const;
    template <class Fn> void ForEachComponentManager(Fn&& fn) const {
        using F = std::remove_reference_t<Fn>;
        ForEachComponentManager(EcsManagerVisitor{[](void* context, std::int32_t id, ComponentManagerBase* manager) {
                                                      (*static_cast<F*>(context))(id, manager);
                                                  },
                                                  const_cast<void*>(static_cast<const void*>(&fn))});
    }

    // Entity lists, appended to `out` in index order. GetEntities: every entity with a component.
    void GetEntities(Vector<Entity>& out) const;
    // Every live entity whose signature contains the mask (the empty mask: every live entity).
    void GetEntitiesWithMask(Vector<Entity>& out, const ComponentMask& mask) const;
    // The live entities of `list`, in its order, whose signature contains the mask.
    void FilterEntities(Vector<Entity>& out, const Vector<Entity>& list, const ComponentMask& mask) const;
    // Ascending index (bits 0-21); equal indices in any order.
    static void SortEntitiesByIndex(Vector<Entity>& list);

    // The store's archive (see EcsArchive). Failures raise SerializeException; Unpack wants an empty
    // store and leaves it empty when it fails.
    void Pack(Serializer& serializer);
    void Unpack(Serializer& serializer);
    // Unpack when the serializer reads, else Pack; the custom serialization of the type "Ecs".
    static bool Serialize(Serializer& serializer, Ecs& store);

    // The groups that have every id of `include` and no id of `exclude` outside it (an id in both
    // counts as included) and, when keys are given (sorted by low then high half), every one of those
    // keys. Only the group list of the include id with the fewest groups is walked, in its order.
    // The visitor must not create or remove groups nor move entities between them.
    void VisitStorageGroups(EcsGroupVisitor visitor, const ComponentMask& include, const ComponentMask& exclude,
                            const SharedComponentKey* keys = nullptr, std::uint32_t keyCount = 0) const;
    template <class Fn>
    void VisitStorageGroups(Fn&& fn, const ComponentMask& include, const ComponentMask& exclude,
                            const SharedComponentKey* keys = nullptr, std::uint32_t keyCount = 0) const {
        using F = std::remove_reference_t<Fn>;
        VisitStorageGroups(
            EcsGroupVisitor{[](void* context, DefaultEcsGroup* group) { (*static_cast<F*>(context))(group); },
                            const_cast<void*>(static_cast<const void*>(&fn))},
            include, exclude, keys, keyCount);
    }
    // Appends the selected groups to `out` (no key filter): the selection of typed queries, which pass
    // the ids they read or write as `include` and an empty `exclude`.
    void CollectGroups(Vector<DefaultEcsGroup*>& out, const ComponentMask& include, const ComponentMask& exclude) const;
    // The visitor for every entity with the component and its address: groups in selection order,
    // chunks last to first, rows last to first. Stamps nothing; the visitor may write values in
    // place but must not change the store's structure.
    void ForEachWithComponent(std::int32_t componentId, EcsComponentVisitor visitor);
    // The same over the chunks whose version of that column is above `version` (unsigned).
    void ForEachChangedComponent(std::int32_t componentId, EcsComponentVisitor visitor, std::uint32_t version);
    template <class Fn> void ForEachWithComponent(std::int32_t componentId, Fn&& fn) {
        ForEachWithComponent(componentId, MakeComponentVisitor(fn));
    }
    template <class Fn> void ForEachChangedComponent(std::int32_t componentId, Fn&& fn, std::uint32_t version) {
        ForEachChangedComponent(componentId, MakeComponentVisitor(fn), version);
    }

    // A typed query: ids of its types (and filter types) resolved in this store, its groups collected
    // (the one allocation), then per group the chunk visitor over every chunk. The function must not
    // change the store's structure. An id of 256 or more throws "invalid bitset position"; a type
    // whose column holds elements of another size than the query's ends the program.
    void RunQuery(const EcsQueryDesc& query);
    // The chunk visitor over chunk positions [first, end): position k is the chunk at chunkCount - 1
    // - k, so chunks go last to first; empty chunks are skipped, and with filters a chunk none of whose
    // filter columns was written after the filter version; rows go from the last to row 0. Each
    // visited chunk then has its written columns stamped (chunk and group versions). `context` is
    // not read.
    static void ForEachInChunkRange(void* context, std::int32_t first, std::int32_t end, EcsChunkVisitorState& state);

    DefaultEcsGroup* FindGroup(const EcsGroupKey& key) const;
    // Null for the empty signature without keys, for an id without a manager (logged, every such
    // id) and for a row that fits no chunk (logged).
    DefaultEcsGroup* CreateGroup(const ComponentMask& signature, const SharedComponentKey* keys,
                                 std::uint32_t keyCount);
    // count 0: every empty group goes; n > 0: n random probes, each removing the group it hits when
    // that one is empty.
    void RemoveEmptyStorageGroups(int count);

    void OnEntityRowChanged(Entity entity, std::int32_t oldRow, std::int32_t newRow) override;

    // Storage chunks (DefaultEcsGroup::kChunkSize bytes, page-aligned) for the store's groups. Released
    // chunks are kept for the next group that grows, so that rows moving in bulk from one group to
    // another do not map and unmap memory (a TLB flush each) at every chunk boundary; a kept chunk
    // holds what it held. Each RemoveEmptyStorageGroups pass (a system runs one every update) gives
    // back half of the kept chunks beyond kSpareChunks.
    void* TakeChunk();
    void ReturnChunk(void* chunk);
    void TrimSpareChunks();
    static constexpr std::uint32_t kSpareChunks = 64;

    // The store's registry of reflected types.
    TypeRegistry& GetTypeRegistry() const;
    // The record of an index below GetEntityTableSize().
    const EntityInfo& GetEntityInfo(std::uint32_t index) const;
    std::uint32_t GetEntityTableSize() const;
    std::size_t GetGroupCount() const;
    // The groups whose signature has the id; null when none ever had it.
    const Vector<DefaultEcsGroup*>* GetGroupsWithComponent(std::int32_t componentId) const;
    const PagedBlockAllocator& GetGroupPool() const { return m_groupPool; }

private:
    friend class EcsArchive;
    struct GroupTables;
    struct SharedValues;

    template <class F> static EcsComponentVisitor MakeComponentVisitor(F& fn) {
        return EcsComponentVisitor{
            [](void* context, Entity e, void* address) { (*static_cast<F*>(context))(e, address); },
            const_cast<void*>(static_cast<const void*>(&fn))};
    }

    // Moves e (alive) to the group of {signature, keys}; the record's keys become `keys` when given.
    // The `unbuilt` id's slot holds no value: it is dropped without observers or destruction.
    bool MoveEntity(Entity e, EntityInfo& info, const ComponentMask& signature, const SharedComponentKey* keys,
                    std::uint32_t keyCount, bool replaceKeys, std::int32_t unbuilt = -1);
    void RemoveEntityFromGroup(Entity e, EntityInfo& info, std::int32_t unbuilt = -1);
    void RemoveGroup(DefaultEcsGroup* group);
    Entity PublishCreated(Entity e);
    void CopyFrom(const Ecs& source);
    void WalkColumn(std::int32_t componentId, EcsComponentVisitor visitor, bool changedOnly, std::uint32_t version);
    // Destroys every live entity (observers told) and forgets every index: the store is as new.
    void DestroyAllEntities();

    TypeRegistry* m_types;
    PagedBlockAllocator m_groupPool;
    // Behind pointers so that includers of the store need not see the record type or hash maps.
    UniquePtr<EntityInfoTable> m_entities;
    UniquePtr<GroupTables> m_groups;
    UniquePtr<SharedValues> m_shared;
    Lock m_entityLock;
};

} // namespace Vant
