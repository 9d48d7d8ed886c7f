#include "engine/vant/entity/LinearEcs.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/SerializationArchive.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {
namespace {

constexpr const char* kLinearEcsLocation = "engine/vant/entity/LinearEcs";

[[noreturn]] void ThrowLinearArchive(const UtfString& text) {
    throw SerializeException(("LinearEcs archive: " + std::string(text.c_str())).c_str());
}

// Unnamed values go under their type's name; a value the archive lacks is corrupt data.
void SerializeLinearValue(Serializer& serializer, const Type& type, void* value, const char* what) {
    if (!serializer.Serialize(type, value))
        ThrowLinearArchive(UtfString::Format("%s (\"%s\") could not be %s", what, type.GetName(),
                                             serializer.IsReading() ? "read" : "written"));
}

// Named values do not catch: a failure inside leaves to the caller.
void SerializeLinearNamed(Serializer& serializer, const Type& type, const char* name, void* value, const char* what) {
    if (!serializer.SerializeValue(type, name, value))
        ThrowLinearArchive(UtfString::Format("%s (\"%s\") is missing", what, name));
}

// The value through the reflected type when there is one, else through the manager.
void CopyLinearComponent(const ComponentManagerBase& manager, void* destination, const void* source) {
    const Type* type = TypeRegistry::GetInstance()->FindType(manager.GetTypeHash());
    if (type && type->GetDestroy() && type->GetCopyConstruct() && type->GetSize() == manager.GetComponentSize()) {
        type->GetDestroy()(destination);
        type->GetCopyConstruct()(destination, source);
        return;
    }
    manager.Destroy(destination);
    manager.CopyConstruct(destination, source);
}

bool SerializeLinearStore(Serializer& serializer, void* value, const char*, const Type&) {
    return LinearEcs::Serialize(serializer, *static_cast<LinearEcs*>(value));
}

void CopyLinearStore(void* destination, void* source) {
    ::new (destination) LinearEcs(*static_cast<const LinearEcs*>(source));
}

} // namespace

void* LinearEcs::Pool::SlotAddress(std::int32_t slot) const {
    const Block& block = blocks[static_cast<std::size_t>(slot / slotsPerBlock)];
    return static_cast<char*>(block.memory) + static_cast<std::size_t>(slot % slotsPerBlock) * elementSize;
}

LinearEcs::LinearEcs() = default;

LinearEcs::LinearEcs(const LinearEcs& source) { CopyFrom(source); }

LinearEcs& LinearEcs::operator=(const LinearEcs& source) {
    CopyFrom(source);
    return *this;
}

LinearEcs::~LinearEcs() {
    Clear();
    for (auto& [id, pool] : m_pools)
        for (Block& block : pool->blocks)
            block.allocator->Free(block.memory);
}

void LinearEcs::CopyFrom(const LinearEcs& source) {
    if (&source == this)
        return;
    if (!m_records.empty())
        Clear();
    CopyRegistrationFrom(source);

    Vector<Entity> entities;
    source.GetEntities(entities);
    for (Entity e : entities)
        CreateEntityWithHandle(e);

    auto& from = const_cast<LinearEcs&>(source);
    for (std::int32_t id : m_registrationOrder) {
        ComponentManagerBase* manager = GetComponentManager(id);
        if (!manager)
            continue;
        CreatePool(id, static_cast<std::int32_t>(manager->GetComponentSize()));
        for (Entity e : entities) {
            const void* value = from.GetComponent(e, id, ComponentAccess::Read);
            if (!value)
                continue;
            if (void* copy = AddComponentConstructed(e, id))
                CopyLinearComponent(*manager, copy, value);
        }
    }
}

void LinearEcs::RegisterComponentManager(std::int32_t componentId, TypeHash typeHash, std::uint32_t componentSize,
                                         SharedPtr<ComponentManagerBase> manager) {
    // Checked first, so that a refused id leaves no pool behind.
    ComponentMask().Test(static_cast<std::uint32_t>(componentId));
    CreatePool(componentId, static_cast<std::int32_t>(componentSize));
    EcsBase::RegisterComponentManager(componentId, typeHash, componentSize, std::move(manager));
}

std::int32_t LinearEcs::RegisterComponentType(TypeHash typeHash, TypeRegistry* types) {
    return RegisterComponentTypeFromRecord(typeHash, types ? *types : *TypeRegistry::GetInstance());
}

void LinearEcs::CreatePool(std::int32_t componentId, std::int32_t elementSize) {
    if (m_pools.find(componentId) != m_pools.end())
        return;
    UniquePtr<Pool> pool = MakeUnique<Pool>(GetAllocatorCore());
    pool->owner = this;
    pool->blockAllocator = GetAllocatorCore();
    pool->elementSize = elementSize;
    pool->componentId = componentId;
    pool->slotsPerBlock = elementSize > 0 ? std::max(kBlockBytes / elementSize, 1) : kBlockBytes;
    m_pools.emplace(componentId, std::move(pool));
}

LinearEcs::Pool* LinearEcs::FindPool(std::int32_t componentId) const {
    const auto it = m_pools.find(componentId);
    return it == m_pools.end() ? nullptr : it->second.get();
}

const LinearEcs::Pool* LinearEcs::GetPool(std::int32_t componentId) const { return FindPool(componentId); }

Entity LinearEcs::CreateEntity() {
    const Entity e = m_entityManager.Create();
    if (!e.IsValid())
        return e;
    EnsureEntityRecord(e);
    m_records[e.GetIndex()].generation = e.GetGeneration();
    return e;
}

Entity LinearEcs::CreateEntityWithHandle(Entity handle) {
    m_entityManager.CreateWithHandle(handle);
    EnsureEntityRecord(handle);
    m_records[handle.GetIndex()].generation = handle.GetGeneration();
    return handle;
}

void LinearEcs::EnsureEntityRecord(Entity e) {
    if (e.GetIndex() >= m_records.size())
        m_records.resize(static_cast<std::size_t>(e.GetIndex()) + 1);
}

LinearEcs::EntityRecord* LinearEcs::FindRecord(Entity e) {
    if (!e.IsValid() || e.GetIndex() >= m_records.size())
        return nullptr;
    EntityRecord& record = m_records[e.GetIndex()];
    return record.generation == e.GetGeneration() ? &record : nullptr;
}

ComponentMask LinearEcs::GetSignature(Entity e) const {
    const EntityRecord* record = const_cast<LinearEcs*>(this)->FindRecord(e);
    return record ? record->signature : ComponentMask();
}

void* LinearEcs::GetComponent(Entity e, std::int32_t componentId, ComponentAccess access) {
    EntityRecord* record = FindRecord(e);
    if (!record)
        return nullptr;
    if (!record->signature.Test(static_cast<std::uint32_t>(componentId)))
        return nullptr;
    Pool* pool = FindPool(componentId);
    if (!pool)
        return nullptr;
    const std::int32_t slot = pool->slots.RowOf(e);
    if (slot < 0)
        return nullptr;
    if (access == ComponentAccess::Write)
        pool->BlockOf(slot).version = m_changeVersion;
    return pool->SlotAddress(slot);
}

void* LinearEcs::AddComponent(Entity e, std::int32_t componentId) {
    const auto bit = static_cast<std::uint32_t>(componentId);
    ComponentMask().Test(bit);
    EntityRecord* record = FindRecord(e);
    if (!record || record->signature.Test(bit))
        return nullptr;
    Pool* pool = FindPool(componentId);
    if (!pool)
        return nullptr;
    const std::int32_t slot = pool->count;
    const auto blockIndex = static_cast<std::size_t>(slot / pool->slotsPerBlock);
    while (pool->blocks.size() <= blockIndex) {
        // An element larger than a block gets a block of its own size.
        void* memory =
            pool->blockAllocator->Allocate(static_cast<std::size_t>(std::max(kBlockBytes, pool->elementSize)));
        if (!memory)
            return nullptr;
        pool->blocks.push_back(Block{pool->blockAllocator, memory, 0, 0});
    }
    pool->slots.Append(e);
    record->signature.Set(bit);
    Block& block = pool->blocks[blockIndex];
    ++block.used;
    ++pool->count;
    block.version = m_changeVersion;
    return pool->SlotAddress(slot);
}

void* LinearEcs::AddComponentValue(Entity e, std::int32_t componentId, void* source, bool move) {
    ComponentManagerBase* manager = GetComponentManager(componentId);
    if (!manager)
        return nullptr;
    void* slot = AddComponent(e, componentId);
    if (!slot)
        return nullptr;
    if (move)
        manager->MoveConstruct(slot, source);
    else
        manager->CopyConstruct(slot, source);
    manager->OnComponentCreated(e, componentId, slot);
    return slot;
}

void* LinearEcs::AddComponentConstructed(Entity e, std::int32_t componentId) {
    void* slot = AddComponent(e, componentId);
    if (!slot)
        return nullptr;
    if (ComponentManagerBase* manager = GetComponentManager(componentId)) {
        manager->Construct(slot);
        manager->OnComponentCreated(e, componentId, slot);
    }
    return slot;
}

bool LinearEcs::RemoveComponent(Entity e, std::int32_t componentId) {
    if (!e.IsValid() || !m_entityManager.IsAlive(e))
        return false;
    EntityRecord* record = FindRecord(e);
    if (!record || !record->signature.Test(static_cast<std::uint32_t>(componentId)))
        return false;
    RemoveComponents(e, *record, ComponentMask::Of(static_cast<std::uint32_t>(componentId)), true);
    return true;
}

void LinearEcs::RemoveComponents(Entity e, EntityRecord& record, const ComponentMask& ids, bool notify) {
    if (notify)
        ids.ForEach([&](std::uint32_t id) {
            const auto componentId = static_cast<std::int32_t>(id);
            ComponentManagerBase* manager = GetComponentManager(componentId);
            if (void* value = GetComponent(e, componentId, ComponentAccess::Read); value && manager)
                manager->OnComponentRemoved(e, componentId, value);
        });
    ids.ForEach([&](std::uint32_t id) {
        const auto componentId = static_cast<std::int32_t>(id);
        ComponentManagerBase* manager = GetComponentManager(componentId);
        Pool* pool = FindPool(componentId);
        if (void* value = GetComponent(e, componentId, ComponentAccess::Write); value && manager)
            manager->Destroy(value);
        record.signature.Reset(id);
        if (pool && pool->slots.RowOf(e) >= 0)
            FreeSlot(*pool, e);
    });
}

void LinearEcs::FreeSlot(Pool& pool, Entity e) {
    const EntityRowIndex::Removal removal = pool.slots.SwapRemove(e);
    if (removal.row != removal.lastRow) {
        // The last element fills the hole and is ended at its old place.
        ComponentManagerBase* manager = GetComponentManager(pool.componentId);
        if (manager && pool.elementSize > 0)
            manager->Relocate(pool.SlotAddress(removal.row), pool.SlotAddress(removal.lastRow));
        OnEntityRowChanged(pool.slots.EntityAt(removal.row), removal.lastRow, removal.row);
    }
    --pool.BlockOf(removal.lastRow).used;
    --pool.count;
}

void LinearEcs::Clear() {
    // The managers may be shared with other stores, so their removed observers stay; this store
    // simply does not tell them.
    for (std::uint32_t index = 0; index < m_records.size(); ++index) {
        EntityRecord& record = m_records[index];
        const Entity e = Entity::Make(index, record.generation);
        if (!m_entityManager.IsAlive(e))
            continue;
        RemoveComponents(e, record, record.signature, false);
        m_entityManager.Destroy(e);
    }
    m_records.clear();
    m_entityManager = EntityManager();
}

std::pair<std::int32_t, LinearEcs::Pool*> LinearEcs::FindSmallestPool(const ComponentMask& mask) const {
    std::pair<std::int32_t, Pool*> best{-1, nullptr};
    mask.ForEach([&](std::uint32_t id) {
        Pool* pool = FindPool(static_cast<std::int32_t>(id));
        if (pool && (!best.second || pool->count < best.second->count))
            best = {static_cast<std::int32_t>(id), pool};
    });
    return best;
}

void LinearEcs::GetEntities(Vector<Entity>& out) const {
    for (std::uint32_t index = 0; index < m_records.size(); ++index)
        if (!m_records[index].signature.IsEmpty())
            out.push_back(Entity::Make(index, m_records[index].generation));
}

void LinearEcs::Pack(Serializer& serializer) {
    TypeRegistry& registry = serializer.GetRegistry();
    struct Section {
        std::int32_t id;
        ComponentManagerBase* manager;
        const Type* type;
    };
    Vector<TypeHash> hashes;
    Vector<Section> sections;
    for (std::int32_t id : m_registrationOrder) {
        ComponentManagerBase* manager = GetComponentManager(id);
        if (!manager)
            continue;
        hashes.push_back(manager->GetTypeHash());
        const Type* type = registry.FindType(manager->GetTypeHash());
        if (!type || type->GetSize() != manager->GetComponentSize()) {
            // Its values could not be written as what they are.
            if (IsLoggingEnabled()) {
                const std::string message = "WARNING: LinearEcs::Pack: component type " +
                                            std::to_string(ToUint(manager->GetTypeHash())) +
                                            (type ? " does not match its reflected type" : " is not reflected") +
                                            "; its components are not packed";
                Log(message.c_str(), kLinearEcsLocation);
            }
            continue;
        }
        if (!type->HasFlags(TypeFlags::LayoutExempt))
            sections.push_back(Section{id, manager, type});
    }

    Vector<Entity> entities;
    GetEntities(entities);
    SerializeLinearNamed(serializer, *registry.GetType<Vector<TypeHash>>(), "Vector_uint", &hashes,
                         "the component type list");
    SerializeLinearValue(serializer, *registry.GetType<Vector<Entity>>(), &entities, "the entity list");
    int count = static_cast<int>(sections.size());
    SerializeLinearValue(serializer, *registry.GetType<int>(), &count, "the section count");

    const Type& entityType = *registry.GetType<Entity>();
    const Type& intType = *registry.GetType<int>();
    const Type& hashType = *registry.GetType<TypeHash>();
    Vector<Entity> holders;
    Vector<void*> values;
    for (const Section& section : sections) {
        holders.clear();
        values.clear();
        for (Entity e : entities)
            if (void* value = GetComponent(e, section.id, ComponentAccess::Write)) {
                holders.push_back(e);
                values.push_back(value);
            }
        TypeHash hash = section.manager->GetTypeHash();
        int held = static_cast<int>(holders.size());
        SerializeLinearNamed(serializer, hashType, "uint", &hash, "a section's type");
        SerializeLinearValue(serializer, intType, &held, "a section's count");
        for (std::size_t i = 0; i < holders.size(); ++i) {
            SerializeLinearValue(serializer, entityType, &holders[i], "an entity");
            SerializeLinearValue(serializer, *section.type, values[i], "a component");
        }
    }
}

void LinearEcs::Unpack(Serializer& serializer) {
    if (!m_records.empty())
        ThrowLinearArchive("an archive is read into a store without entities only");
    TypeRegistry& registry = serializer.GetRegistry();

    Vector<TypeHash> hashes;
    SerializeLinearNamed(serializer, *registry.GetType<Vector<TypeHash>>(), "Vector_uint", &hashes,
                         "the component type list");
    for (TypeHash hash : hashes)
        if (!FindComponentManager(hash))
            RegisterComponentType(hash, &registry);

    Vector<Entity> entities;
    SerializeLinearValue(serializer, *registry.GetType<Vector<Entity>>(), &entities, "the entity list");
    Vector<Entity> byIndex(entities);
    std::sort(byIndex.begin(), byIndex.end(), [](Entity a, Entity b) { return a.GetIndex() < b.GetIndex(); });
    for (std::size_t i = 0; i < byIndex.size(); ++i) {
        const Entity e = byIndex[i];
        if (!e.IsValid() || e.GetHandle() != Entity::Make(e.GetIndex(), e.GetGeneration()).GetHandle())
            ThrowLinearArchive(UtfString::Format("the entity handle %u is not one", e.GetHandle()));
        if (i > 0 && byIndex[i - 1].GetIndex() == e.GetIndex())
            ThrowLinearArchive(UtfString::Format("the entity index %u is listed twice", e.GetIndex()));
    }
    int count = -1;
    SerializeLinearValue(serializer, *registry.GetType<int>(), &count, "the section count");
    if (count < 0)
        ThrowLinearArchive(UtfString::Format("the section count %d is negative", count));

    // From here on a failure takes every entity read so far away again.
    try {
        for (Entity e : entities)
            CreateEntityWithHandle(e);
        ReadSections(serializer, byIndex, count);
    } catch (...) {
        Clear();
        throw;
    }
}

void LinearEcs::ReadSections(Serializer& serializer, const Vector<Entity>& byIndex, int count) {
    TypeRegistry& registry = serializer.GetRegistry();
    const Type& entityType = *registry.GetType<Entity>();
    const Type& intType = *registry.GetType<int>();
    const Type& hashType = *registry.GetType<TypeHash>();
    for (int section = 0; section < count; ++section) {
        TypeHash hash = TypeHash(0);
        int held = -1;
        SerializeLinearNamed(serializer, hashType, "uint", &hash, "a section's type");
        SerializeLinearValue(serializer, intType, &held, "a section's count");
        if (held < 0 || static_cast<std::size_t>(held) > byIndex.size())
            ThrowLinearArchive(UtfString::Format("the section of type %u counts %d of %u entities", ToUint(hash), held,
                                                 static_cast<unsigned>(byIndex.size())));
        const Type* type = registry.FindType(hash);
        if (!type) {
            // A type this build does not know: its values are read past and dropped.
            for (int i = 0; i < held; ++i) {
                Entity e;
                SerializeLinearValue(serializer, entityType, &e, "an entity");
                const char* key = serializer.GetArchive().PeekChildKey();
                if (!key || !serializer.SkipValue(key))
                    ThrowLinearArchive(UtfString::Format("the value of unknown type %u for entity %u cannot be skipped",
                                                         ToUint(hash), e.GetHandle()));
            }
            continue;
        }
        ComponentManagerBase* manager = FindComponentManager(hash);
        if (!manager || manager->GetComponentSize() != type->GetSize())
            ThrowLinearArchive(UtfString::Format("the component type %s has %s in this store", type->GetName(),
                                                 manager ? "another size" : "no manager"));
        const std::int32_t id = manager->GetComponentId();
        for (int i = 0; i < held; ++i) {
            Entity e;
            SerializeLinearValue(serializer, entityType, &e, "an entity");
            const auto listed = std::lower_bound(byIndex.begin(), byIndex.end(), e,
                                                 [](Entity a, Entity b) { return a.GetIndex() < b.GetIndex(); });
            if (listed == byIndex.end() || *listed != e)
                ThrowLinearArchive(UtfString::Format("the entity %u of the section of %s is not listed", e.GetHandle(),
                                                     type->GetName()));
            if (GetSignature(e).Test(static_cast<std::uint32_t>(id)))
                ThrowLinearArchive(UtfString::Format("the entity %u has %s twice", e.GetHandle(), type->GetName()));
            void* value = AddComponent(e, id);
            if (!value)
                ThrowLinearArchive(UtfString::Format("the entity %u cannot take %s", e.GetHandle(), type->GetName()));
            manager->Construct(value);
            manager->OnComponentCreated(e, id, value);
            if (!serializer.Serialize(*type, value))
                ThrowLinearArchive(
                    UtfString::Format("the %s of entity %u could not be read", type->GetName(), e.GetHandle()));
        }
    }
}

bool LinearEcs::Serialize(Serializer& serializer, LinearEcs& store) {
    if (serializer.IsReading())
        store.Unpack(serializer);
    else
        store.Pack(serializer);
    return true;
}

void RegisterLinearEcsType(TypeRegistry& registry) {
    Type* type = registry.GetType<LinearEcs>();
    type->SetCustomSerializer(&SerializeLinearStore);
    // A store moved through reflection is copied; its source stays as it was.
    type->SetMoveConstruct(&CopyLinearStore);
}

namespace LinearEcsRegistration {
VANT_QUEUE_TYPE_REGISTRATION(LinearEcs, &RegisterLinearEcsType);
} // namespace LinearEcsRegistration

} // namespace Vant
