#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/FlatSet.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class EntityBlueprint;
class EntityTemplate;

// A template's own component instances, one per reflected type, kept in ascending type-hash order.
// Instances are made, copied and destroyed through their reflected type and live in memory from
// the container's allocator.
class CompContainer {
public:
    struct Entry {
        TypeHash hash;
        void* instance;
    };
    using Entries = Vector<Entry>;

    explicit CompContainer(AllocatorCore* allocator = GetAllocatorCore());
    // Copies every instance through its type onto the process-wide allocator.
    CompContainer(const CompContainer& other);
    // Takes the entries and the allocator; the source is left without entries.
    CompContainer(CompContainer&& other) noexcept;
    CompContainer& operator=(const CompContainer&) = delete;
    CompContainer& operator=(CompContainer&&) = delete;
    ~CompContainer();

    Entries::const_iterator begin() const { return m_entries.begin(); }
    Entries::const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    AllocatorCore* GetAllocator() const { return m_allocator; }

    void* Find(TypeHash hash) const;
    // Null when an instance of the type is held already or the registry does not know the type.
    void* Add(TypeHash hash);
    // The same with the type's size and constructor given (copying `source` when not null); the
    // registry is not asked, but destroying and copying the instance later still go through it.
    void* Add(TypeHash hash, std::size_t size, void (*construct)(void* slot, const void* source), const void* source);
    bool Remove(TypeHash hash);
    void Clear();
    // Destroys own instances, then copies the source's (onto the process-wide allocator).
    void CopyFrom(const CompContainer& other);
    // Destroys own instances, then takes the source's entries and allocator.
    void TakeFrom(CompContainer& other);

private:
    Entries::iterator LowerBound(TypeHash hash);
    Entries::const_iterator LowerBound(TypeHash hash) const;
    void DestroyEntry(const Entry& entry);

    AllocatorCore* m_allocator;
    Entries m_entries;
};

// An entity still to be made: its own components, child templates (shared), the blueprints it
// inherits components from (searched in order) and the types it hides from those blueprints.
class EntityTemplate {
public:
    using Children = Vector<SharedPtr<EntityTemplate>>;
    using Bases = Vector<SharedPtr<EntityBlueprint>>;
    using RemovedList = FlatSet<TypeHash>;

    explicit EntityTemplate(AllocatorCore* allocator = GetAllocatorCore());
    // Components are copied (onto the process-wide allocator), children shared; the child
    // allocator is the given one.
    EntityTemplate(const EntityTemplate& other, AllocatorCore* allocator = GetAllocatorCore());
    EntityTemplate(EntityTemplate&& other) noexcept;
    // Keeps the target's child allocator; the result belongs to no blueprint.
    EntityTemplate& operator=(const EntityTemplate& other);
    EntityTemplate& operator=(EntityTemplate&& other) noexcept;
    ~EntityTemplate();

    // An own instance wins; otherwise, with `searchBases`, the removed set hides the type, else the
    // bases are searched in order.
    void* FindComponent(TypeHash hash, bool searchBases) const;
    void* GetComponent(TypeHash hash, bool searchBases) const { return FindComponent(hash, searchBases); }
    // Null when the template owns the type already (that instance stays) or the type is unknown.
    void* AddComponent(TypeHash hash);
    void* AddComponentAndUnremove(TypeHash hash);
    // Typed forms for packing entities into templates: T's own hash, size and default or copy
    // constructor. Null when the template owns a T already. Defined in EntityTemplateTyped.h.
    template <class T> T* AddComponentAndUnremove();
    template <class T> T* AddComponentAndUnremove(const T& value);
    // What the typed forms share.
    void* AddComponentAndUnremove(TypeHash hash, std::size_t size, void (*construct)(void* slot, const void* source),
                                  const void* source);
    bool RemoveOwnComponent(TypeHash hash);
    // Without an own instance and with `searchBases`, hides the type when a base provides it.
    void RemoveComponent(TypeHash hash, bool searchBases);
    void ClearComponents();
    const CompContainer& GetComponents() const { return m_components; }
    CompContainer& GetComponents() { return m_components; }
    // Appends the hashes not hidden (each base filtering by its own removed set), then sorts the
    // whole vector and drops duplicates.
    void CollectComponentHashes(Vector<TypeHash>& out, bool withBases) const;
    // Keeps only the components that differ from what a base provides.
    void StripComponentsEqualToBases();

    // False, changing nothing and logging, when the blueprint is this template or has it among its
    // own bases: base chains never loop.
    bool AddBase(const SharedPtr<EntityBlueprint>& base);
    bool SetBase(const SharedPtr<EntityBlueprint>& base);
    void ClearBases();
    const Bases& GetBases() const { return m_bases; }
    // Components, children and bases go; the removed set stays.
    void Clear();

    // A copy of `child` on the child allocator.
    void AddChild(const EntityTemplate& child);
    // The blueprint's own template, sharing the blueprint's ownership.
    void AddChild(const SharedPtr<EntityBlueprint>& child);
    const Children& GetOwnChildren() const { return m_children; }
    Vector<SharedPtr<EntityTemplate>> GetChildren(bool withBases) const;
    // Own children in order, then each base's (with its bases) depth first.
    void GetChildren(Vector<SharedPtr<EntityTemplate>>& out, bool withBases) const;

    const RemovedList& GetRemovedList() const { return m_removed; }
    RemovedList& GetRemovedList() { return m_removed; }
    AllocatorCore* GetAllocator() const { return m_childAllocator; }
    bool IsOwnedByBlueprint() const { return m_ownedByBlueprint; }

    // True when `candidate` is this template or is reached through the base chain.
    bool HasInBaseChain(const EntityTemplate* candidate) const;

protected:
    void MarkOwnedByBlueprint() { m_ownedByBlueprint = true; }

    friend struct EntityTemplateReflection;

private:
    CompContainer m_components;
    Children m_children;
    Bases m_bases;
    RemovedList m_removed;
    AllocatorCore* m_childAllocator;
    bool m_ownedByBlueprint = false;
};

class TypeRegistry;

// Files "CompContainer" (its own text and binary forms) and "EntityTemplate" with the fields
// "components" and "removed_components"; safe to call again.
void RegisterEntityTemplateTypes(TypeRegistry& registry);

} // namespace Vant
