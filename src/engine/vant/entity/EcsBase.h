#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/vant/entity/ComponentIdRegistry.h"
#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/EntityManager.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class ComponentManagerBase;
class TypeRegistry;
struct EcsSingletons;

// What every entity store has: the component managers by id, the ids in registration order, the
// world's singleton set (the store's own operations leave it alone), the type-hash-to-id registry,
// the mask of registered ids, the entity manager and the change version (starts at 1; systems raise
// it, writes stamp it into column versions).
class EcsBase {
public:
    EcsBase();
    virtual ~EcsBase();
    EcsBase(const EcsBase&) = delete;
    EcsBase& operator=(const EcsBase&) = delete;

    // A storage group moved an entity's row (the last row filled a hole).
    virtual void OnEntityRowChanged(Entity entity, std::int32_t oldRow, std::int32_t newRow) = 0;
    // Files the manager under the id (replacing an earlier one), appends the id to the registration
    // order and sets it in the registered mask. An id outside 0-255 throws "invalid bitset
    // position" before anything changes. The hash and size are for stores that keep their own pools.
    virtual void RegisterComponentManager(std::int32_t componentId, TypeHash typeHash, std::uint32_t componentSize,
                                          SharedPtr<ComponentManagerBase> manager);

    // Files component type T in the store with the manager: T's operations, size, id, one-bit mask
    // and hash go on the manager, which the store then shares. Always true; an id of 256 or more
    // throws "invalid bitset position". The form without a manager makes a plain one. Defined in
    // ComponentRegistration.h.
    template <class T> static bool RegisterComponentType(EcsBase& store, SharedPtr<ComponentManagerBase> manager);
    template <class T> static bool RegisterComponentType(EcsBase& store);
    // The same on this store: X with the given manager, and the form for a description type D that
    // makes a plain manager of its own. Always true; defined in ComponentRegistration.h.
    template <class X> bool RegisterComponentStorage(SharedPtr<ComponentManagerBase> manager);
    template <class D> bool RegisterComponentStorage();

    // Null for an id without a manager, negative or beyond the table.
    ComponentManagerBase* GetComponentManager(std::int32_t componentId) const {
        if (componentId < 0 || static_cast<std::size_t>(componentId) >= m_managers.size())
            return nullptr;
        return m_managers[static_cast<std::size_t>(componentId)].get();
    }
    // The manager with the lowest id whose type hash matches; null when none.
    ComponentManagerBase* FindComponentManager(TypeHash typeHash) const;

    ComponentIdRegistry& GetComponentIdRegistry() { return m_componentIds; }
    const ComponentIdRegistry& GetComponentIdRegistry() const { return m_componentIds; }
    const ComponentMask& GetRegisteredMask() const { return m_registeredMask; }
    const Vector<std::int32_t>& GetRegistrationOrder() const { return m_registrationOrder; }
    const EntityManager& GetEntityManager() const { return m_entityManager; }

    std::uint32_t GetChangeVersion() const { return m_changeVersion; }
    void SetChangeVersion(std::uint32_t version) { m_changeVersion = version; }
    // One more, atomically (systems on several threads raise it); returns the new version.
    std::uint32_t RaiseChangeVersion();

    // The world's singleton set, at most one instance per reflected type (SingletonSet.h).
    EcsSingletons& GetSingletons() { return *m_singletons; }
    const EcsSingletons& GetSingletons() const { return *m_singletons; }

protected:
    // The type's id, after filing it with a plain manager built from its reflected record when no
    // manager has the hash yet; -1 when the registry has no record of it.
    std::int32_t RegisterComponentTypeFromRecord(TypeHash typeHash, const TypeRegistry& types);

    // What a copied store shares with its source: the managers (the same objects), the registration
    // order, the registered mask and the id registry. Not the singleton set, not the entities.
    void CopyRegistrationFrom(const EcsBase& source);

    Vector<SharedPtr<ComponentManagerBase>> m_managers;
    Vector<std::int32_t> m_registrationOrder;
    // Behind a pointer so that includers of the store need not see the hash set.
    UniquePtr<EcsSingletons> m_singletons;
    ComponentIdRegistry m_componentIds;
    ComponentMask m_registeredMask;
    EntityManager m_entityManager;
    std::uint32_t m_changeVersion = 1;
};

} // namespace Vant
