#pragma once

#include <cstdint>
#include <utility>

#include "engine/vant/entity/ComponentAccess.h"
#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/EcsBase.h"
#include "engine/vant/entity/EntityRowIndex.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class Allocator;
class Serializer;
class TypeRegistry;

// An entity store without storage groups, for copying a world's entities out, saving them and
// feeding them back (not for running systems on): one dense pool of fixed-size elements per
// component id, in 16384-byte blocks that live as long as the pool, and one record per entity index
// with the entity's signature and generation. A record with an empty signature holds no entity.
// One thread at a time; nothing is locked.
class LinearEcs : public EcsBase {
public:
    static constexpr std::int32_t kBlockBytes = 16384;

    struct EntityRecord {
        ComponentMask signature;
        std::uint8_t generation = 0;
    };
    struct Block {
        Allocator* allocator;
        void* memory;
        std::int32_t used;
        // The store's change version at the last write access.
        std::uint32_t version;
    };
    // Slots 0 to count - 1 are in use; slot s lives in block s / slotsPerBlock.
    struct Pool {
        LinearEcs* owner = nullptr;
        Allocator* blockAllocator = nullptr;
        Vector<Block> blocks;
        EntityRowIndex slots;
        std::int32_t elementSize = 0;
        std::int32_t componentId = 0;
        std::int32_t slotsPerBlock = 0;
        std::int32_t count = 0;

        void* SlotAddress(std::int32_t slot) const;
        Block& BlockOf(std::int32_t slot) { return blocks[static_cast<std::size_t>(slot / slotsPerBlock)]; }
    };

    LinearEcs();
    // Default state, then CopyFrom.
    LinearEcs(const LinearEcs& source);
    // Clears this store, then CopyFrom.
    LinearEcs& operator=(const LinearEcs& source);
    ~LinearEcs() override;

    // Shares the source's managers and ids (the managers are the same objects), re-creates its
    // entities under their handles and copies every component through its reflected type; the
    // managers' created observers hear of every copy. A store holding entities is cleared first.
    void CopyFrom(const LinearEcs& source);

    void OnEntityRowChanged(Entity, std::int32_t, std::int32_t) override {}
    // Creates the id's pool, then files the manager as every store does.
    void RegisterComponentManager(std::int32_t componentId, TypeHash typeHash, std::uint32_t componentSize,
                                  SharedPtr<ComponentManagerBase> manager) override;
    // Files a plain manager for a reflected type (the process registry when `types` is null) and
    // returns its id; a type with a manager keeps it, one the registry lacks gets none (-1).
    std::int32_t RegisterComponentType(TypeHash typeHash, TypeRegistry* types = nullptr);
    using EcsBase::RegisterComponentType;
    // Nothing when the id has a pool already.
    void CreatePool(std::int32_t componentId, std::int32_t elementSize);

    Entity CreateEntity();
    // Makes exactly that handle live here and gives its record the handle's generation.
    Entity CreateEntityWithHandle(Entity handle);
    // Grows the entity table with empty records up to the entity's index.
    void EnsureEntityRecord(Entity e);

    // Null for an index beyond the table, a generation other than the record's, a component the
    // entity lacks or an id without a pool; a write access stamps the element's block. An id of 256
    // or more throws "invalid bitset position".
    void* GetComponent(Entity e, std::int32_t componentId, ComponentAccess access);
    // The next dense slot of the id's pool, not constructed. Null when the entity has no record
    // under that generation, has the component already, or the id has no pool (its signature is
    // then left as it was). An id of 256 or more throws.
    void* AddComponent(Entity e, std::int32_t componentId);
    // The same, constructed by the manager, whose created observers are told.
    void* AddComponentConstructed(Entity e, std::int32_t componentId);
    // The same, copy- or move-constructed from `source` (never a default value moved over), and the
    // created observers told once the value is in place.
    void* AddComponentValue(Entity e, std::int32_t componentId, void* source, bool move);
    // False for an invalid or dead handle or a missing component; otherwise the removed observers
    // are told, the value destroyed and the pool's last element moved into its slot.
    bool RemoveComponent(Entity e, std::int32_t componentId);
    // Every entity goes with its components (nobody is told) and the entity manager starts anew.
    void Clear();
    // Among the mask's ids that have a pool, the one holding the fewest components (the lowest id on
    // equal counts); -1 and null when none has a pool.
    std::pair<std::int32_t, Pool*> FindSmallestPool(const ComponentMask& mask) const;

    // Entities with a non-empty signature, in index order, appended to `out`.
    void GetEntities(Vector<Entity>& out) const;
    // Empty for an entity without a record under that generation.
    ComponentMask GetSignature(Entity e) const;
    const Vector<EntityRecord>& GetEntityRecords() const { return m_records; }
    const Pool* GetPool(std::int32_t componentId) const;

    // The archive: "Vector_uint" (every registered type hash), "Vector_Entity", "int" n, then per
    // type that is reflected and not flagged 0x10: "uint" its hash, "int" m and m pairs of "Entity"
    // and the value. Pack stamps the blocks it reads. Unpack wants a store without entities; data
    // that does not fit raises SerializeException naming the entity and type, and leaves the store
    // without entities (the managers filed stay).
    void Pack(Serializer& serializer);
    void Unpack(Serializer& serializer);
    // Unpack when the serializer reads, else Pack; the custom serialization of "LinearEcs".
    static bool Serialize(Serializer& serializer, LinearEcs& store);

private:
    Pool* FindPool(std::int32_t componentId) const;
    EntityRecord* FindRecord(Entity e);
    // The ids in ascending order: removed observers (when `notify`), then each value destroyed and
    // its slot refilled from the pool's end; the signature loses them.
    void RemoveComponents(Entity e, EntityRecord& record, const ComponentMask& ids, bool notify);
    void FreeSlot(Pool& pool, Entity e);
    void ReadSections(Serializer& serializer, const Vector<Entity>& byIndex, int count);

    Vector<EntityRecord> m_records;
    UnorderedMap<std::int32_t, UniquePtr<Pool>> m_pools;
};

// Files "LinearEcs" with LinearEcs::Serialize as its custom serialization; copies and moves copy
// the store. Queued at static initialisation; safe to call again.
void RegisterLinearEcsType(TypeRegistry& registry);

} // namespace Vant
