#pragma once

#include <cstdint>

#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/ComponentObserverList.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/event/WorldEventNode.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class Type;
class World;

// A component type's raw operations on slots of storage-group memory, as registration fills them.
struct ComponentTypeOps {
    void (*destroy)(void* slot) = nullptr;
    void (*construct)(void* slot) = nullptr;
    void (*moveConstruct)(void* destination, void* source) = nullptr;
    void (*copyConstruct)(void* destination, const void* source) = nullptr;
    // Move into a new slot and end the value left behind; null means moveConstruct, then destroy.
    void (*relocate)(void* destination, void* source) = nullptr;
    std::uint32_t size = 0; // 0 for a type without data
    std::uint32_t alignment = 1;
};

// The per-type object of a store: the type's raw operations, size, alignment, id, one-bit mask and
// hash, and the observers the store calls when a component of the type is created on an entity,
// leaves it, or moves to another storage group. The data itself lives in storage groups. Shared by
// the stores that use it; observers run on the thread that changes the entity, unlocked.
class ComponentManagerBase : public WorldEventNode {
public:
    using EntityObservers = ComponentObserverList<void(Entity, void*)>;
    using MoveObservers = ComponentObserverList<void(Entity, void* oldAddress, void* newAddress)>;

    ComponentManagerBase() = default;
    ~ComponentManagerBase() override;
    ComponentManagerBase(const ComponentManagerBase&) = delete;
    ComponentManagerBase& operator=(const ComponentManagerBase&) = delete;

    // A plain manager on the default allocator, for types without a manager class of their own.
    static SharedPtr<ComponentManagerBase> Create();

    // Called once by registration in a world.
    virtual void AttachToWorld(World* world);

    // Operations, size, alignment and hash from the reflected record, and the id; the mask stays.
    void SetTypeInfo(const Type& type, std::int32_t componentId);
    // Operations, size and alignment as given; the hash, the id and its one-bit mask (an id of 256
    // or more throws "invalid bitset position").
    void SetTypeOps(const ComponentTypeOps& ops, TypeHash typeHash, std::int32_t componentId);

    // Call every observer of the list in order; the id is not passed on.
    void OnComponentCreated(Entity entity, std::int32_t componentId, void* address) const;
    void OnComponentRemoved(Entity entity, std::int32_t componentId, void* address) const;
    void OnComponentMoved(Entity entity, std::int32_t componentId, void* oldAddress, void* newAddress) const;

    EntityObservers& GetCreatedObservers() { return m_createdObservers; }
    EntityObservers& GetRemovedObservers() { return m_removedObservers; }
    MoveObservers& GetMovedObservers() { return m_movedObservers; }
    // The store's clear: nobody hears of the components it destroys.
    void ClearRemovedObservers() { m_removedObservers.Reset(); }

    void Destroy(void* slot) const { m_ops.destroy(slot); }
    void Construct(void* slot) const { m_ops.construct(slot); }
    // The source is left moved-from, not destroyed: its owner still has to end it.
    void MoveConstruct(void* destination, void* source) const { m_ops.moveConstruct(destination, source); }
    // A value that changes slot inside a store: moved, then the source is ended, since a type whose
    // move copies (or whose moved-from value keeps storage) would otherwise leak what the source holds.
    void Relocate(void* destination, void* source) const {
        if (m_ops.relocate) {
            m_ops.relocate(destination, source);
        } else {
            m_ops.moveConstruct(destination, source);
            if (m_ops.destroy)
                m_ops.destroy(source);
        }
    }
    void CopyConstruct(void* destination, const void* source) const { m_ops.copyConstruct(destination, source); }

    const ComponentTypeOps& GetOps() const { return m_ops; }
    std::int32_t GetComponentId() const { return m_componentId; }
    const ComponentMask& GetComponentMask() const { return m_componentMask; }
    std::uint32_t GetComponentSize() const { return m_ops.size; }
    std::uint32_t GetComponentAlignment() const { return m_ops.alignment; }
    TypeHash GetTypeHash() const { return m_typeHash; }

private:
    EntityObservers m_createdObservers;
    EntityObservers m_removedObservers;
    MoveObservers m_movedObservers;
    ComponentTypeOps m_ops;
    std::int32_t m_componentId = 0;
    ComponentMask m_componentMask;
    TypeHash m_typeHash{};
};

extern template class ComponentObserverList<void(Entity, void*)>;
extern template class ComponentObserverList<void(Entity, void*, void*)>;

} // namespace Vant
