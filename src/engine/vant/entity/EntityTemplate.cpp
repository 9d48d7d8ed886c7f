#include "engine/vant/entity/EntityTemplate.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/vant/entity/EntityBlueprint.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

namespace {

constexpr const char* kEntityTemplateLocation = "engine/vant/entity/EntityBlueprint";

const Type* FindTemplateComponentType(TypeHash hash) { return TypeRegistry::GetInstance()->FindType(hash); }

} // namespace

// ---- CompContainer ----

CompContainer::CompContainer(AllocatorCore* allocator) : m_allocator(allocator) {}

CompContainer::CompContainer(const CompContainer& other) : m_allocator(GetAllocatorCore()) { CopyFrom(other); }

CompContainer::CompContainer(CompContainer&& other) noexcept
    : m_allocator(other.m_allocator), m_entries(std::move(other.m_entries)) {
    other.m_entries.clear();
}

CompContainer::~CompContainer() { Clear(); }

CompContainer::Entries::iterator CompContainer::LowerBound(TypeHash hash) {
    return std::lower_bound(m_entries.begin(), m_entries.end(), hash,
                            [](const Entry& entry, TypeHash key) { return entry.hash < key; });
}

CompContainer::Entries::const_iterator CompContainer::LowerBound(TypeHash hash) const {
    return std::lower_bound(m_entries.begin(), m_entries.end(), hash,
                            [](const Entry& entry, TypeHash key) { return entry.hash < key; });
}

void* CompContainer::Find(TypeHash hash) const {
    const auto it = LowerBound(hash);
    return it != m_entries.end() && it->hash == hash ? it->instance : nullptr;
}

void* CompContainer::Add(TypeHash hash) {
    const auto it = LowerBound(hash);
    if (it != m_entries.end() && it->hash == hash)
        return nullptr;
    const Type* type = FindTemplateComponentType(hash);
    if (!type || !type->GetConstruct())
        return nullptr;
    void* memory = m_allocator->Allocate(static_cast<std::size_t>(std::max<std::uint64_t>(type->GetSize(), 1)));
    if (!memory)
        return nullptr;
    try {
        type->Construct(memory);
    } catch (...) {
        m_allocator->Free(memory);
        throw;
    }
    m_entries.insert(it, Entry{hash, memory});
    return memory;
}

void* CompContainer::Add(TypeHash hash, std::size_t size, void (*construct)(void* slot, const void* source),
                         const void* source) {
    const auto it = LowerBound(hash);
    if (it != m_entries.end() && it->hash == hash)
        return nullptr;
    void* memory = m_allocator->Allocate(std::max<std::size_t>(size, 1));
    if (!memory)
        return nullptr;
    try {
        construct(memory, source);
    } catch (...) {
        m_allocator->Free(memory);
        throw;
    }
    m_entries.insert(it, Entry{hash, memory});
    return memory;
}

void CompContainer::DestroyEntry(const Entry& entry) {
    if (const Type* type = FindTemplateComponentType(entry.hash); type && type->GetDestroy())
        type->Destroy(entry.instance);
    m_allocator->Free(entry.instance);
}

bool CompContainer::Remove(TypeHash hash) {
    const auto it = LowerBound(hash);
    if (it == m_entries.end() || it->hash != hash)
        return false;
    const Entry entry = *it;
    m_entries.erase(it);
    DestroyEntry(entry);
    return true;
}

void CompContainer::Clear() {
    Entries entries(std::move(m_entries));
    m_entries.clear();
    for (const Entry& entry : entries)
        DestroyEntry(entry);
}

void CompContainer::CopyFrom(const CompContainer& other) {
    if (this == &other)
        return;
    Clear();
    m_allocator = GetAllocatorCore();
    m_entries.reserve(other.m_entries.size());
    for (const Entry& source : other.m_entries) {
        const Type* type = FindTemplateComponentType(source.hash);
        if (!type || !type->GetCopyConstruct())
            continue; // a type the registry cannot copy has no place in a template
        void* memory = m_allocator->Allocate(static_cast<std::size_t>(std::max<std::uint64_t>(type->GetSize(), 1)));
        if (!memory)
            continue;
        try {
            type->CopyConstruct(memory, source.instance);
        } catch (...) {
            m_allocator->Free(memory);
            throw;
        }
        m_entries.push_back(Entry{source.hash, memory});
    }
}

void CompContainer::TakeFrom(CompContainer& other) {
    if (this == &other)
        return;
    Clear();
    m_allocator = other.m_allocator;
    m_entries = std::move(other.m_entries);
    other.m_entries.clear();
}

// ---- EntityTemplate ----

EntityTemplate::EntityTemplate(AllocatorCore* allocator)
    : m_components(allocator), m_children(StlAllocatorProxy<SharedPtr<EntityTemplate>>(allocator)),
      m_removed(StlAllocatorProxy<TypeHash>(allocator)), m_childAllocator(allocator) {}

EntityTemplate::EntityTemplate(const EntityTemplate& other, AllocatorCore* allocator)
    : m_components(other.m_components), m_children(other.m_children), m_bases(other.m_bases),
      m_removed(other.m_removed), m_childAllocator(allocator) {}

EntityTemplate::EntityTemplate(EntityTemplate&& other) noexcept
    : m_components(std::move(other.m_components)), m_children(std::move(other.m_children)),
      m_bases(std::move(other.m_bases)), m_removed(std::move(other.m_removed)),
      m_childAllocator(other.m_childAllocator), m_ownedByBlueprint(other.m_ownedByBlueprint) {
    other.m_children.clear();
    other.m_bases.clear();
    other.m_removed.clear();
}

EntityTemplate& EntityTemplate::operator=(const EntityTemplate& other) {
    if (this == &other)
        return *this;
    m_components.CopyFrom(other.m_components);
    m_bases = other.m_bases;
    m_removed = other.m_removed;
    m_children.clear();
    m_children.insert(m_children.end(), other.m_children.begin(), other.m_children.end());
    m_ownedByBlueprint = false;
    return *this;
}

EntityTemplate& EntityTemplate::operator=(EntityTemplate&& other) noexcept {
    if (this == &other)
        return *this;
    m_components.TakeFrom(other.m_components);
    m_children = std::move(other.m_children);
    m_bases = std::move(other.m_bases);
    m_removed = std::move(other.m_removed);
    other.m_children.clear();
    other.m_bases.clear();
    other.m_removed.clear();
    m_childAllocator = other.m_childAllocator;
    m_ownedByBlueprint = other.m_ownedByBlueprint;
    return *this;
}

EntityTemplate::~EntityTemplate() {
    m_removed.clear();
    m_bases.clear();
    m_children.clear();
}

void* EntityTemplate::FindComponent(TypeHash hash, bool searchBases) const {
    if (void* own = m_components.Find(hash))
        return own;
    if (!searchBases || m_removed.count(hash))
        return nullptr;
    for (const SharedPtr<EntityBlueprint>& base : m_bases)
        if (base)
            if (void* found = base->FindComponent(hash, true))
                return found;
    return nullptr;
}

void* EntityTemplate::AddComponent(TypeHash hash) { return m_components.Add(hash); }

void* EntityTemplate::AddComponentAndUnremove(TypeHash hash) {
    m_removed.erase(hash);
    return AddComponent(hash);
}

void* EntityTemplate::AddComponentAndUnremove(TypeHash hash, std::size_t size,
                                              void (*construct)(void* slot, const void* source), const void* source) {
    m_removed.erase(hash);
    return m_components.Add(hash, size, construct, source);
}

bool EntityTemplate::RemoveOwnComponent(TypeHash hash) { return m_components.Remove(hash); }

void EntityTemplate::RemoveComponent(TypeHash hash, bool searchBases) {
    if (RemoveOwnComponent(hash) || !searchBases)
        return;
    for (const SharedPtr<EntityBlueprint>& base : m_bases)
        if (base && base->FindComponent(hash, true)) {
            m_removed.insert(hash);
            return;
        }
}

void EntityTemplate::ClearComponents() { m_components.Clear(); }

void EntityTemplate::CollectComponentHashes(Vector<TypeHash>& out, bool withBases) const {
    for (const CompContainer::Entry& entry : m_components)
        if (!m_removed.count(entry.hash))
            out.push_back(entry.hash);
    if (withBases)
        for (const SharedPtr<EntityBlueprint>& base : m_bases)
            if (base)
                base->CollectComponentHashes(out, true);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void EntityTemplate::StripComponentsEqualToBases() {
    if (m_bases.empty())
        return;
    Vector<TypeHash> equal;
    for (const CompContainer::Entry& entry : m_components) {
        const Type* type = FindTemplateComponentType(entry.hash);
        if (!type || !type->GetCompare())
            continue;
        for (const SharedPtr<EntityBlueprint>& base : m_bases) {
            const void* inherited = base ? base->FindComponent(entry.hash, true) : nullptr;
            if (inherited && type->Compare(entry.instance, inherited) == 0) {
                equal.push_back(entry.hash);
                break;
            }
        }
    }
    for (TypeHash hash : equal)
        RemoveOwnComponent(hash);
}

bool EntityTemplate::HasInBaseChain(const EntityTemplate* candidate) const {
    if (this == candidate)
        return true;
    for (const SharedPtr<EntityBlueprint>& base : m_bases)
        if (base && base->HasInBaseChain(candidate))
            return true;
    return false;
}

namespace {

bool RefuseBaseCycle(const EntityTemplate& target, const SharedPtr<EntityBlueprint>& base) {
    if (!base || !base->HasInBaseChain(&target))
        return false;
    if (IsLoggingEnabled()) {
        const std::string message = "ERROR: blueprint " + std::string(base->GetName().c_str()) +
                                    " refused as a base: it would become its own base";
        Log(message.c_str(), kEntityTemplateLocation);
    }
    return true;
}

} // namespace

bool EntityTemplate::AddBase(const SharedPtr<EntityBlueprint>& base) {
    if (RefuseBaseCycle(*this, base))
        return false;
    m_removed.clear();
    m_bases.push_back(base);
    return true;
}

bool EntityTemplate::SetBase(const SharedPtr<EntityBlueprint>& base) {
    if (RefuseBaseCycle(*this, base))
        return false;
    m_bases.clear();
    m_removed.clear();
    m_bases.push_back(base);
    return true;
}

void EntityTemplate::ClearBases() {
    m_removed.clear();
    m_bases.clear();
}

void EntityTemplate::Clear() {
    ClearComponents();
    m_children.clear();
    m_bases.clear();
}

void EntityTemplate::AddChild(const EntityTemplate& child) {
    SharedPtr<EntityTemplate> copy = MakeShared<EntityTemplate>(m_childAllocator, m_childAllocator);
    if (!copy)
        return;
    *copy = child;
    m_children.push_back(std::move(copy));
}

void EntityTemplate::AddChild(const SharedPtr<EntityBlueprint>& child) {
    if (!child)
        return;
    m_children.push_back(SharedPtr<EntityTemplate>(std::shared_ptr<EntityTemplate>(child, child.get())));
}

Vector<SharedPtr<EntityTemplate>> EntityTemplate::GetChildren(bool withBases) const {
    Vector<SharedPtr<EntityTemplate>> out;
    GetChildren(out, withBases);
    return out;
}

void EntityTemplate::GetChildren(Vector<SharedPtr<EntityTemplate>>& out, bool withBases) const {
    out.insert(out.end(), m_children.begin(), m_children.end());
    if (withBases)
        for (const SharedPtr<EntityBlueprint>& base : m_bases)
            if (base)
                base->GetChildren(out, true);
}

} // namespace Vant
