#include "engine/vant/entity/graphics/MeshComponent.h"

#include <algorithm>
#include <cstring>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

namespace {

bool MeshIndexBefore(const MeshComponent::MaterialIndexEntry& entry, std::uint64_t subMesh, StringHash slot) {
    if (entry.subMesh != subMesh)
        return entry.subMesh < subMesh;
    return entry.slot.GetHash() < slot.GetHash();
}

// Built from a description or by code, never field by field.
void RegisterMeshComponentType(TypeRegistry& registry) { registry.GetType<MeshComponent>(); }

const StaticTypeRegistration g_meshComponentQueued(TypeHashOf<MeshComponent>(), &RegisterMeshComponentType);

} // namespace

StringHash MeshComponent::GetDefaultSlot() {
    static const StringHash slot("default");
    return slot;
}

MeshComponent::MeshComponent() = default;
MeshComponent::MeshComponent(const MeshComponent& other) = default;
MeshComponent::MeshComponent(MeshComponent&& other) noexcept = default;
MeshComponent& MeshComponent::operator=(const MeshComponent& other) = default;
MeshComponent& MeshComponent::operator=(MeshComponent&& other) noexcept = default;
MeshComponent::~MeshComponent() = default;

std::size_t MeshComponent::LowerBound(std::uint64_t subMesh, StringHash slot) const {
    std::size_t low = 0;
    std::size_t high = m_materialIndex.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (MeshIndexBefore(m_materialIndex[middle], subMesh, slot))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

MeshComponent::MaterialList& MeshComponent::RequireList(std::uint64_t subMesh) {
    const auto found = std::lower_bound(m_materialLists.begin(), m_materialLists.end(), subMesh,
                                        [](const MaterialList& list, std::uint64_t i) { return list.subMesh < i; });
    if (found != m_materialLists.end() && found->subMesh == subMesh)
        return *found;
    MaterialList list;
    list.subMesh = subMesh;
    return *m_materialLists.insert(found, std::move(list));
}

const MeshComponent::MaterialList* MeshComponent::FindList(std::uint64_t subMesh) const {
    const auto found = std::lower_bound(m_materialLists.begin(), m_materialLists.end(), subMesh,
                                        [](const MaterialList& list, std::uint64_t i) { return list.subMesh < i; });
    return found != m_materialLists.end() && found->subMesh == subMesh ? &*found : nullptr;
}

void MeshComponent::SetSubMeshMaterial(std::uint64_t subMesh, StringHash slot, IdString material) {
    MaterialList& list = RequireList(subMesh);
    std::size_t at = LowerBound(subMesh, slot);
    if (at == m_materialIndex.size() || m_materialIndex[at].subMesh != subMesh || m_materialIndex[at].slot != slot) {
        list.materials.push_back(material);
        MaterialIndexEntry entry;
        entry.subMesh = subMesh;
        entry.slot = slot;
        entry.position = static_cast<std::int32_t>(list.materials.size() - 1);
        m_materialIndex.insert(m_materialIndex.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }
    list.materials[static_cast<std::size_t>(m_materialIndex[at].position)] = material;
    MarkChanged();
}

void MeshComponent::SetSubMeshMaterial(std::uint64_t subMesh, IdString material) {
    SetSubMeshMaterial(subMesh, GetDefaultSlot(), material);
}

// Every sub-mesh that has a list, by its own index: counting 0 to the number of lists would create
// lists for every index below a high one (a description's unset index is 4294967295).
void MeshComponent::SetMaterial(StringHash slot, IdString material) {
    for (std::size_t i = 0; i < m_materialLists.size(); ++i)
        SetSubMeshMaterial(m_materialLists[i].subMesh, slot, material);
}

void MeshComponent::RemoveMaterial(StringHash slot) {
    for (MaterialList& list : m_materialLists) {
        const std::size_t at = LowerBound(list.subMesh, slot);
        if (at == m_materialIndex.size() || m_materialIndex[at].subMesh != list.subMesh ||
            m_materialIndex[at].slot != slot)
            continue;
        const std::int32_t position = m_materialIndex[at].position;
        list.materials.erase(list.materials.begin() + position);
        m_materialIndex.erase(m_materialIndex.begin() + static_cast<std::ptrdiff_t>(at));
        for (MaterialIndexEntry& entry : m_materialIndex)
            if (entry.subMesh == list.subMesh && entry.position > position)
                --entry.position;
    }
    MarkChanged();
}

bool MeshComponent::HasMaterial(StringHash slot) const {
    for (const MaterialList& list : m_materialLists) {
        const std::size_t at = LowerBound(list.subMesh, slot);
        if (at == m_materialIndex.size() || m_materialIndex[at].subMesh != list.subMesh ||
            m_materialIndex[at].slot != slot)
            return false;
    }
    return true;
}

void MeshComponent::ChangeMaterial(IdString material) {
    m_materialOverride = material;
    SetMaterial(GetDefaultSlot(), material);
    MarkChanged();
}

IdString MeshComponent::GetSubMeshMaterial(std::uint64_t subMesh) const {
    return GetSubMeshMaterial(subMesh, GetDefaultSlot());
}

IdString MeshComponent::GetSubMeshMaterial(std::uint64_t subMesh, StringHash slot) const {
    const MaterialList* list = FindList(subMesh);
    const std::size_t at = LowerBound(subMesh, slot);
    if (!list || at == m_materialIndex.size() || m_materialIndex[at].subMesh != subMesh ||
        m_materialIndex[at].slot != slot)
        return IdString();
    return list->materials[static_cast<std::size_t>(m_materialIndex[at].position)];
}

void MeshComponent::SetCustomParameter(StringHash id, const float* data, std::uint32_t byteCount) {
    m_customParameters.Set(
        RenderableCustomParameters::MakeKey(RenderableCustomParameters::kWholeRenderable, id.GetHash()), data,
        byteCount / sizeof(float));
}

void MeshComponent::RemoveCustomParameter(StringHash id) {
    m_customParameters.Remove(
        RenderableCustomParameters::MakeKey(RenderableCustomParameters::kWholeRenderable, id.GetHash()));
}

bool MeshComponent::GetCustomParameter(StringHash id, float* out, std::uint32_t capacity, std::uint32_t* count) const {
    std::uint64_t words = 0;
    const std::uint32_t* found = m_customParameters.Find(
        RenderableCustomParameters::MakeKey(RenderableCustomParameters::kWholeRenderable, id.GetHash()), &words);
    if (count)
        *count = found ? static_cast<std::uint32_t>(words) : 0u;
    if (!found)
        return false;
    const std::uint64_t copied = words < capacity ? words : capacity;
    if (copied > 0)
        std::memcpy(out, found, copied * sizeof(float));
    return true;
}

void MeshComponent::Update() { m_state &= static_cast<std::uint8_t>(~kChanged); }

} // namespace Vant
