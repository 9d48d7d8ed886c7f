#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/vant/entity/ComponentAccess.h"
#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/SingletonSet.h"
#include "engine/vant/entity/WorldCustomizer.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/WorldEventBuses.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

class ComponentManagerBase;
template <class T> class ComponentManager;
class ComponentSerializer;
class EntityBlueprint;
class EntityTemplate;
class System;
template <class T> class ResourceHandle;
class TypeRegistry;
struct ParentComponent;
struct TransformComponent;
namespace Math {
struct Transform;
struct Vector3;
} // namespace Math

// A mask that replaces the applied mask for every entity made from a template's children; cleared
// by the application that uses it.
struct ChildMaskOverride {
    bool present = false;
    ComponentMask mask;
};

// Returns true for a child (and with it its subtree) that a captured template leaves out.
struct EntityChildFilter {
    bool (*function)(void* context, Entity child) = nullptr;
    void* context = nullptr;
    bool operator()(Entity child) const { return function && function(context, child); }
};

// The unit of simulation: one entity store with its component managers and singleton set, the
// world's event buses, the systems added to it, a hierarchy customizer and a count of the entities
// made through it. The world is itself a node on its own system bus. Component ids belong to the
// world's store: the typed operations resolve them anew on every call, never caching one per type,
// since two worlds give the same type different ids.
class World : public EventNodeAddressPolicyGlobal<EventBus<SystemEventBusTraits>, NullBusAddress> {
public:
    struct SystemEntry {
        TypeHash typeHash;
        UtfString name;
        SharedPtr<System> system;
    };

    // A do-nothing customizer and an empty singleton set.
    World();
    // Takes the customizer over (null: a do-nothing one) and copies the set's instances; then lets
    // the customizer attach itself.
    World(UniquePtr<WorldCustomizer> customizer, const SingletonSet& singletons);
    // Entities go without removed observers or events; systems last added first; every node still
    // bound to the buses is detached before the buses go, so managers shared with a copied store
    // may outlive the world.
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Registers the system under its type name; false, releasing the argument, when a system of that
    // name is registered. Otherwise the system gets this world, its node is attached, its buffer
    // bound, and its Init runs. When Init throws, the entry is removed (a system still held elsewhere
    // leaves the world and its buses) and the exception passes on.
    bool AddSystem(SharedPtr<System> system);
    // The same under a name of the caller's.
    bool AddNamedSystem(std::string_view name, SharedPtr<System> system);
    // The first top-level system with the type hash, or null.
    System* GetSystem(TypeHash typeHash) const;
    // The first top-level system with the name; with `recursive`, an entry that does not match has
    // its sub-systems searched by task name before the next entry is tried.
    System* FindSystem(std::string_view name, bool recursive = true) const;
    const Vector<SystemEntry>& GetSystems() const { return m_systems; }

    // The world's buses; systems, managers and scripts attach their nodes to them.
    WorldEventBuses& GetEntityEventBus() { return m_buses; }
    Ecs& GetEcs() { return m_store; }
    const Ecs& GetEcs() const { return m_store; }
    WorldCustomizer& GetCustomizer() const { return *m_customizer; }

    bool IsAlive(Entity e) const { return m_store.IsAlive(e); }

    // An entity without components; the count goes up by one.
    Entity CreateEntity();
    // Children first (each its own subtree, bottom-up), then the entity leaves its parent and the
    // store, and the count goes down by one. Nothing for a dead entity.
    void DestroyEntity(Entity e);
    // Null when e is dead; otherwise the store's add with a value, created observers told.
    void* AddComponent(Entity e, std::int32_t componentId, void* value, bool move);

    // Spawning (WorldSpawn.cpp). Every spawn returns the new entity; blueprint forms apply the
    // blueprint with its children, and a blueprint that cannot be found is replaced by the one named
    // "error" (when that is missing too, the entity keeps only its transform; both are logged).
    using BlueprintHandle = ResourceHandle<EntityBlueprint>;
    Entity SpawnEntity(const Math::Transform& transform);
    Entity SpawnEntityFromBlueprint(StringHash blueprint, const Math::Transform& transform,
                                    const ComponentMask& mask = ComponentMask::Full());
    Entity SpawnEntityFromBlueprint(const BlueprintHandle& blueprint, const Math::Transform& transform,
                                    const ComponentMask& mask = ComponentMask::Full());
    Entity SpawnEntityFromTemplate(const EntityTemplate& source, const Math::Transform& transform,
                                   const ComponentMask& mask = ComponentMask::Full());
    // Placed at `local` relative to the target's world transform (a target without a transform
    // component gets an identity one first). A target that is not alive is logged and the entity
    // is placed at `local`.
    Entity SpawnEntityAtTarget(Entity target, const Math::Transform& local);
    Entity SpawnEntityAtTarget(StringHash blueprint, Entity target, const Math::Transform& local);
    Entity SpawnEntityAtTarget(const BlueprintHandle& blueprint, const ComponentMask& mask, Entity target,
                               const Math::Transform& local);
    // Relative to a bone of the target's skeleton; without that bone, relative to the target.
    Entity SpawnEntityAtBone(Entity target, StringHash bone, const Math::Transform& local);
    Entity SpawnEntityAtBone(StringHash blueprint, Entity target, StringHash bone, const Math::Transform& local);
    Entity SpawnEntityAtBone(const BlueprintHandle& blueprint, const ComponentMask& mask, Entity target,
                             StringHash bone, const Math::Transform& local);
    // Parented before the template is applied, so the template's own children hang below a parented
    // entity.
    Entity SpawnChildEntity(Entity parent, StringHash attachment, const Math::Transform& transform);
    Entity SpawnChildEntity(StringHash blueprint, Entity parent, const Math::Transform& transform,
                            const ComponentMask& mask);
    Entity SpawnChildEntity(StringHash blueprint, Entity parent, StringHash attachment,
                            const Math::Transform& transform, const ComponentMask& mask);
    Entity SpawnChildEntity(const BlueprintHandle& blueprint, Entity parent, StringHash attachment,
                            const Math::Transform& transform, const ComponentMask& mask);
    Entity SpawnChildEntityFromTemplate(const EntityTemplate& source, Entity parent, const Math::Transform& transform,
                                        const ComponentMask& mask);
    Entity SpawnChildEntityFromTemplate(const EntityTemplate& source, Entity parent, StringHash attachment,
                                        const Math::Transform& transform, const ComponentMask& mask);
    // Without a transform component; the invalid entity, and nothing made, when the blueprint cannot
    // be found.
    Entity CreateEntityFromBlueprint(StringHash blueprint, const ComponentMask& mask = ComponentMask::Full());
    Entity CreateEntityFromBlueprint(const BlueprintHandle& blueprint,
                                     const ComponentMask& mask = ComponentMask::Full());

    // Gives e the template's own types within the mask in one signature change, fills every
    // registered component of the mask from the template (bases included) and announces the applied
    // ones; then, with children, builds each child template under e (the override's mask, when
    // present, for all of them; the override is cleared).
    void ApplyTemplate(Entity e, const EntityTemplate& source, const ComponentMask& mask, bool withChildren,
                       ChildMaskOverride* childMask = nullptr);
    // The ids of the template's own components (bases not consulted); a type the serializer does
    // not know throws "invalid bitset position".
    ComponentMask GetTemplateMask(const EntityTemplate& source) const;
    // Packs e's components of the mask into the template, optionally strips what its bases give,
    // then captures every child the filter keeps (stripped) as a child template.
    void CreateTemplateFromEntity(EntityTemplate& out, Entity e, const ComponentMask& mask, EntityChildFilter filter,
                                  bool stripBaseValues);
    void CreateTemplateFromEntity(EntityTemplate& out, Entity e, const ComponentMask& mask);

    // The hierarchy calls go to the customizer.
    void SetParent(Entity child, Entity parent);
    void SetParentWithAttachment(Entity child, Entity parent, StringHash attachment);
    void DetachFromParent(Entity e);
    Entity GetParent(Entity e);
    void GetChildren(Entity e, Vector<Entity>& out, bool recursive);
    // The live children holding the mask, in ascending index order (not hierarchy order).
    void GetChildrenWithComponents(Entity e, Vector<Entity>& out, const ComponentMask& mask, bool recursive);
    // Appends, in input order, the input entities whose TypeComponent (taken for write) holds every bit
    // of the mask; entities without one are skipped.
    void FilterEntitiesByType(Vector<Entity>& out, const Vector<Entity>& in, std::uint64_t mask);
    // Appends, in visiting order, every entity whose TypeComponent holds every bit of the mask.
    void FindEntitiesByType(Vector<Entity>& out, std::uint64_t mask);
    // The child of smallest index whose IdComponent name has the same StringHash; invalid if none.
    Entity FindChildByName(Entity e, UtfStringView name, bool recursive);

    // Appended in input order: the live entities whose signature holds the mask.
    void FilterEntities(Vector<Entity>& out, const Vector<Entity>& in, const ComponentMask& mask) const;
    // Appended in index order: every live entity holding the mask (the empty mask: all).
    void FindEntitiesWithComponents(Vector<Entity>& out, const ComponentMask& mask) const;
    // Appended in index order: every entity with at least one component.
    void GetAllEntities(Vector<Entity>& out) const;
    void ForEachChangedComponent(std::int32_t componentId, EcsComponentVisitor visitor, std::uint32_t version);

    // Makes T's manager part of the world: bound to the world's buses, given the world's observers
    // (component events for creations and removals), attached, filed in the store and registered
    // with the serializer. Always true; an id of 256 or more throws "invalid bitset position"
    // before anything changes. A null manager means a plain one. Defined in ComponentRegistration.h.
    template <class T> bool RegisterComponentManager(SharedPtr<ComponentManagerBase> manager);
    // Makes a manager of class M for T on the default allocator and registers it as above, unless
    // the store already has a manager filed under T's hash: false then, and nothing is made.
    // Defined in ComponentRegistration.h.
    template <class T, class M = ComponentManager<T>> bool CreateComponentManager();
    // The same with T's own ComponentManager<T>. An allocator that refuses the manager gives
    // std::bad_alloc rather than a plain manager in its place. Defined in ComponentRegistration.h.
    template <class X> bool AddComponentManager();
    // The world's table of component types that travel to templates and snapshots.
    ComponentSerializer& GetComponentSerializer() { return *m_serializer; }
    const ComponentSerializer& GetComponentSerializer() const { return *m_serializer; }

    // World transform from the local one and the parent's (updated first), through the parent's
    // bone when the ParentComponent names one. Nothing without a TransformComponent.
    void UpdateWorldTransform(Entity e);
    // Sets the local transform so that the entity lands on `world` (relative to its parent or bone);
    // the world part follows at the next update.
    void SetWorldTransform(Entity e, const Math::Transform& world);
    // The transform's world part from its local one and the parent link (null: a root), the
    // ancestors brought up to date first. A parent chain that loops is logged and left alone.
    void ComputeWorldTransform(TransformComponent& transform, const ParentComponent* parent);
    // UpdateWorldTransform, then the world transform into `out` (unchanged without a transform).
    void GetWorldTransform(Entity e, Math::Transform& out);
    // Every child's world transform, then its children's, in GetChildren order.
    void UpdateChildrenWorldTransforms(Entity e);
    // Turns the local orientation so that the entity's X axis points at the target (Y up); the
    // world part follows at the next update.
    void LookAt(Entity e, const Math::Vector3& target);
    // The transform for writing and the parent link for reading, each null when absent.
    std::pair<TransformComponent*, const ParentComponent*> GetTransformAndParent(Entity e);
    // Entities made through the world minus those destroyed through it.
    std::int32_t GetEntityCount() const { return m_entityCount.load(std::memory_order_relaxed); }

    // The targets of the observers that registration installs on the world's managers: a created
    // or removed event for the component queued on the component bus at the id's address, then on
    // the system bus. The data is not used.
    void OnComponentCreated(Entity e, std::int32_t componentId, void* data);
    void OnComponentRemoved(Entity e, std::int32_t componentId, void* data);

    // Typed access. Ids come from the store's registry on every call; a type not seen before gets
    // the next id, and one of 256 or more throws "invalid bitset position".
    template <class... T> void TouchComponentId() {
        static_assert(sizeof...(T) >= 1, "name at least one type");
        (ComponentMask::Of(m_store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<T>())), ...);
    }
    template <class... T> ComponentMask MakeSignature() { return m_store.MakeSignature<T...>(); }
    // Read access: no stamp.
    template <class T> const T* GetComponent(Entity e) {
        return static_cast<const T*>(GetComponentOf(e, TypeHashOf<T>(), ComponentAccess::Read));
    }
    // Write access: stamps the column's versions with the store's change version.
    template <class T> T* GetComponentForWrite(Entity e) {
        return static_cast<T*>(GetComponentOf(e, TypeHashOf<T>(), ComponentAccess::Write));
    }
    // Adds T built from the source (T's stored value or its description) to a live entity that lacks
    // it, then tells T's created observers, the world's own first. Null, with nothing else done,
    // when the entity is dead or has a T. Defined in ComponentRegistration.h.
    template <class T, class S> T* AddComponent(Entity e, const S& source);
    // Defined in WorldSystems.h, which registers the class's reflected type on first use.
    template <class T> T* GetSystem();
    // Makes a T on the allocator core (value-initialised: a class without a constructor of its own
    // starts zeroed), adds it and returns it; its Init has run. Defined in WorldCreateSystem.h. A
    // refused duplicate ends the program naming the class and the entry in the way.
    template <class T, class... Args> T* CreateSystem(Args&&... args);

    // Queries over the types (const: read, else written and stamped), defined in WorldQuery.h.
    template <class... T, class Fn> void ForEach(Fn&& fn);
    template <class Filter, class... T, class Fn> void ForEachChanged(std::uint32_t version, Fn&& fn);
    template <class... T, class Fn> void ForEachListed(Vector<Entity>& entities, Fn&& fn);

    // The entity-list query's lookup: false when e is not alive or in no group; otherwise each type's
    // address (write access where bit i of `written` is set), null for a type e lacks, and true when
    // none is null.
    bool FetchComponents(Entity e, const TypeHash* typeHashes, std::uint32_t count, std::uint32_t written,
                         void** addresses);

private:
    // Checks the id's bit, resolves the id again and looks the component up.
    void* GetComponentOf(Entity e, TypeHash typeHash, ComponentAccess access);
    template <class E> void QueueComponentEvent(Entity e, std::int32_t componentId);
    // A blueprint application of a spawn: the blueprint, else "error", else nothing (logged).
    void ApplyBlueprintOrFallback(Entity e, const SharedPtr<EntityBlueprint>& blueprint, StringHash name,
                                  const ComponentMask& mask);
    // The part of RegisterComponentManager that is the same for every type: the id checked (a
    // message naming the type, then the throw), the bus, the three observers and AttachToWorld.
    static void CheckComponentId(std::int32_t componentId, const char* typeName);
    void AttachComponentManager(ComponentManagerBase& manager, std::int32_t componentId);

    Vector<SystemEntry> m_systems;
    Ecs m_store;
    WorldEventBuses m_buses;
    UniquePtr<WorldCustomizer> m_customizer;
    // Behind a pointer so that includers of the world need not see the callables.
    UniquePtr<ComponentSerializer> m_serializer;
    std::atomic<std::int32_t> m_entityCount{0};
};

// Files "World" (no fields; the registry can make a default world and destroy it). Queued at static
// initialisation.
void RegisterWorldType(TypeRegistry& registry);

} // namespace Vant
