#include "engine/vant/entity/transform/detail/SoATransformComponentMemMgr.h"

#include <cmath>
#include <cstring>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/math/Transform.h"

namespace Vant {

namespace {

constexpr const char* kSoAQuaternionTag = "SoATransformComponent::SoAQuaternion";
constexpr const char* kSoAVector3Tag = "SoATransformComponent::SoAVector3";
constexpr const char* kSoAKeyTag = "TransformInstance";
constexpr const char* kSoAStoreLocation = "engine/vant/entity/transform/detail/SoATransformComponentMemMgr";
constexpr std::size_t kSoAAlignment = 32;

template <class T> T* AllocateSoAArray(std::size_t count, const char* tag) {
    const std::size_t bytes = count * sizeof(T) > 0 ? count * sizeof(T) : kSoAAlignment;
    return static_cast<T*>(GetAllocatorCore()->Allocate(bytes, kSoAAlignment, tag, kSoAStoreLocation));
}

void FreeSoAArray(void* pointer) {
    if (pointer)
        GetAllocatorCore()->Free(pointer);
}

void FillSoAQuaternions(SoATransformComponent::SoAQuaternion* groups, std::uint32_t first, std::uint32_t end) {
    for (std::uint32_t g = first; g < end; ++g)
        for (int s = 0; s < 4; ++s) {
            groups[g].w[s] = 1.0f;
            groups[g].x[s] = groups[g].y[s] = groups[g].z[s] = 0.0f;
        }
}

void FillSoAVectors(SoATransformComponent::SoAVector3* groups, std::uint32_t first, std::uint32_t end, float value) {
    for (std::uint32_t g = first; g < end; ++g)
        for (int s = 0; s < 4; ++s)
            groups[g].x[s] = groups[g].y[s] = groups[g].z[s] = value;
}

// Entries [first, end) of a fresh or grown set of arrays get the values of unused entries.
void InitialiseSoAGroups(SoATransformComponent& data, std::uint32_t firstGroup, std::uint32_t endGroup) {
    FillSoAQuaternions(data.localOrientation, firstGroup, endGroup);
    FillSoAVectors(data.localPosition, firstGroup, endGroup, 0.0f);
    FillSoAVectors(data.localScale, firstGroup, endGroup, 1.0f);
    FillSoAQuaternions(data.worldOrientation, firstGroup, endGroup);
    FillSoAVectors(data.worldPosition, firstGroup, endGroup, 0.0f);
    FillSoAVectors(data.worldScale, firstGroup, endGroup, 0.0f);
    for (std::uint32_t i = firstGroup * 4; i < endGroup * 4; ++i) {
        data.parent[i] = data.firstChild[i] = data.nextSibling[i] = TransformInstance();
        data.entity[i] = Entity();
    }
}

void ReadSoAQuaternion(const SoATransformComponent::SoAQuaternion& group, std::uint32_t slot, Math::Quaternion& out) {
    out = Math::Quaternion(group.w[slot], group.x[slot], group.y[slot], group.z[slot]);
}

void WriteSoAQuaternion(SoATransformComponent::SoAQuaternion& group, std::uint32_t slot, const Math::Quaternion& q) {
    group.w[slot] = q.w;
    group.x[slot] = q.x;
    group.y[slot] = q.y;
    group.z[slot] = q.z;
}

void ReadSoAVector(const SoATransformComponent::SoAVector3& group, std::uint32_t slot, Math::Vector3& out) {
    out = Math::Vector3(group.x[slot], group.y[slot], group.z[slot]);
}

void WriteSoAVector(SoATransformComponent::SoAVector3& group, std::uint32_t slot, const Math::Vector3& v) {
    group.x[slot] = v.x;
    group.y[slot] = v.y;
    group.z[slot] = v.z;
}

} // namespace

SoATransformComponent SoATransformComponent::MakeView(std::uint32_t groups) const {
    SoATransformComponent view = *this;
    view.localOrientation += groups;
    view.localPosition += groups;
    view.localScale += groups;
    view.worldOrientation += groups;
    view.worldPosition += groups;
    view.worldScale += groups;
    view.parent += groups * 4;
    view.firstChild += groups * 4;
    view.nextSibling += groups * 4;
    view.entity += groups * 4;
    view.viewGroupOffset += groups;
    return view;
}

SoATransformComponentMemMgr::Listener::~Listener() = default;

void SoATransformComponentMemMgr::Listener::OnInstanceMoved(Entity, TransformInstance, TransformInstance) {}

SoATransformComponentMemMgr::~SoATransformComponentMemMgr() { Release(); }

void SoATransformComponentMemMgr::Allocate(std::uint32_t groups) {
    FreeArrays(m_data);
    const std::size_t entries = std::size_t(groups) * 4;
    m_data.localOrientation = AllocateSoAArray<SoATransformComponent::SoAQuaternion>(groups, kSoAQuaternionTag);
    m_data.localPosition = AllocateSoAArray<SoATransformComponent::SoAVector3>(groups, kSoAVector3Tag);
    m_data.localScale = AllocateSoAArray<SoATransformComponent::SoAVector3>(groups, kSoAVector3Tag);
    m_data.worldOrientation = AllocateSoAArray<SoATransformComponent::SoAQuaternion>(groups, kSoAQuaternionTag);
    m_data.worldPosition = AllocateSoAArray<SoATransformComponent::SoAVector3>(groups, kSoAVector3Tag);
    m_data.worldScale = AllocateSoAArray<SoATransformComponent::SoAVector3>(groups, kSoAVector3Tag);
    m_data.parent = AllocateSoAArray<TransformInstance>(entries, kSoAKeyTag);
    m_data.firstChild = AllocateSoAArray<TransformInstance>(entries, kSoAKeyTag);
    m_data.nextSibling = AllocateSoAArray<TransformInstance>(entries, kSoAKeyTag);
    m_data.dirty = AllocateSoAArray<std::uint8_t>(DirtyBytes(groups), kSoAKeyTag);
    m_data.entity = AllocateSoAArray<Entity>(entries, kSoAKeyTag);
    m_data.viewSlot = 0;
    m_data.viewGroupOffset = 0;
    std::memset(m_data.dirty, 0, DirtyBytes(groups));
    InitialiseSoAGroups(m_data, 0, groups);
    m_capacity = groups;
}

void SoATransformComponentMemMgr::Reserve(std::uint32_t additional, float growth) {
    if (std::uint64_t(m_capacity) * 4 >= std::uint64_t(m_count) + additional)
        return;
    std::uint32_t capacity = m_capacity > 0 ? m_capacity : kInitialGroups;
    while (std::uint64_t(capacity) * 4 < std::uint64_t(m_count) + additional)
        capacity = static_cast<std::uint32_t>(std::ceil(static_cast<double>(capacity) * growth));
    SoATransformComponent old = m_data;
    const std::uint32_t oldCapacity = m_capacity;
    m_data = SoATransformComponent();
    Allocate(capacity);
    if (oldCapacity > 0) {
        std::memcpy(m_data.localOrientation, old.localOrientation, oldCapacity * sizeof(*old.localOrientation));
        std::memcpy(m_data.localPosition, old.localPosition, oldCapacity * sizeof(*old.localPosition));
        std::memcpy(m_data.localScale, old.localScale, oldCapacity * sizeof(*old.localScale));
        std::memcpy(m_data.worldOrientation, old.worldOrientation, oldCapacity * sizeof(*old.worldOrientation));
        std::memcpy(m_data.worldPosition, old.worldPosition, oldCapacity * sizeof(*old.worldPosition));
        std::memcpy(m_data.worldScale, old.worldScale, oldCapacity * sizeof(*old.worldScale));
        const std::size_t entries = std::size_t(oldCapacity) * 4;
        std::memcpy(m_data.parent, old.parent, entries * sizeof(TransformInstance));
        std::memcpy(m_data.firstChild, old.firstChild, entries * sizeof(TransformInstance));
        std::memcpy(m_data.nextSibling, old.nextSibling, entries * sizeof(TransformInstance));
        std::memcpy(m_data.entity, old.entity, entries * sizeof(Entity));
        std::memcpy(m_data.dirty, old.dirty, DirtyBytes(oldCapacity));
    }
    FreeArrays(old);
}

std::uint32_t SoATransformComponentMemMgr::AddEntry(Entity entity) {
    Reserve(1, 1.5f);
    const std::uint32_t index = m_count++;
    m_data.entity[index] = entity;
    return index;
}

void SoATransformComponentMemMgr::Remove(std::uint32_t group, std::uint32_t slot, std::uint32_t count) {
    const std::uint32_t first = group * 4 + slot;
    if (count == 0 || first >= m_count)
        return;
    if (count > m_count - first)
        count = m_count - first;
    if (first + count == m_count) {
        m_count -= count;
        for (std::uint32_t i = first; i < first + count; ++i) {
            if (m_listener)
                m_listener->OnInstanceMoved(m_data.entity[i], KeyOf(i), TransformInstance());
            m_data.parent[i] = m_data.firstChild[i] = m_data.nextSibling[i] = TransformInstance();
            m_data.entity[i] = Entity();
        }
        return;
    }
    for (std::uint32_t hole = first; hole < first + count; ++hole) {
        if (m_listener)
            m_listener->OnInstanceMoved(m_data.entity[hole], KeyOf(hole), TransformInstance());
        const std::uint32_t last = m_count - 1;
        if (last != hole) {
            CopyEntry(hole, *this, last);
            if (m_listener)
                m_listener->OnInstanceMoved(m_data.entity[hole], KeyOf(last), KeyOf(hole));
        }
        m_data.parent[last] = m_data.firstChild[last] = m_data.nextSibling[last] = TransformInstance();
        m_data.entity[last] = Entity();
        --m_count;
    }
}

void SoATransformComponentMemMgr::Release() {
    FreeArrays(m_data);
    m_data = SoATransformComponent();
    m_capacity = 0;
    m_count = 0;
}

void SoATransformComponentMemMgr::FreeArrays(SoATransformComponent& data) {
    FreeSoAArray(data.localOrientation);
    FreeSoAArray(data.localPosition);
    FreeSoAArray(data.localScale);
    FreeSoAArray(data.worldOrientation);
    FreeSoAArray(data.worldPosition);
    FreeSoAArray(data.worldScale);
    FreeSoAArray(data.parent);
    FreeSoAArray(data.firstChild);
    FreeSoAArray(data.nextSibling);
    FreeSoAArray(data.dirty);
    FreeSoAArray(data.entity);
}

void SoATransformComponentMemMgr::GetLocal(std::uint32_t index, Math::Transform& out) const {
    const std::uint32_t g = index >> 2, s = index & 3;
    ReadSoAQuaternion(m_data.localOrientation[g], s, out.orientation);
    ReadSoAVector(m_data.localPosition[g], s, out.position);
    ReadSoAVector(m_data.localScale[g], s, out.scale);
}

void SoATransformComponentMemMgr::GetWorld(std::uint32_t index, Math::Transform& out) const {
    const std::uint32_t g = index >> 2, s = index & 3;
    ReadSoAQuaternion(m_data.worldOrientation[g], s, out.orientation);
    ReadSoAVector(m_data.worldPosition[g], s, out.position);
    ReadSoAVector(m_data.worldScale[g], s, out.scale);
}

void SoATransformComponentMemMgr::SetLocal(std::uint32_t index, const Math::Transform& value) {
    const std::uint32_t g = index >> 2, s = index & 3;
    WriteSoAQuaternion(m_data.localOrientation[g], s, value.orientation);
    WriteSoAVector(m_data.localPosition[g], s, value.position);
    WriteSoAVector(m_data.localScale[g], s, value.scale);
}

void SoATransformComponentMemMgr::SetWorld(std::uint32_t index, const Math::Transform& value) {
    const std::uint32_t g = index >> 2, s = index & 3;
    WriteSoAQuaternion(m_data.worldOrientation[g], s, value.orientation);
    WriteSoAVector(m_data.worldPosition[g], s, value.position);
    WriteSoAVector(m_data.worldScale[g], s, value.scale);
}

bool SoATransformComponentMemMgr::IsDirty(std::uint32_t index) const {
    return ((__atomic_load_n(&m_data.dirty[index >> 3], __ATOMIC_RELAXED) >> (index & 7)) & 1u) != 0;
}

void SoATransformComponentMemMgr::SetDirty(std::uint32_t index) {
    __atomic_fetch_or(&m_data.dirty[index >> 3], static_cast<std::uint8_t>(1u << (index & 7)), __ATOMIC_RELAXED);
}

void SoATransformComponentMemMgr::ClearDirty() { std::memset(m_data.dirty, 0, DirtyBytes(GetGroupCount())); }

void SoATransformComponentMemMgr::CopyEntry(std::uint32_t to, const SoATransformComponentMemMgr& source,
                                            std::uint32_t from) {
    Math::Transform value;
    source.GetLocal(from, value);
    SetLocal(to, value);
    source.GetWorld(from, value);
    SetWorld(to, value);
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (to & 7));
    if (source.IsDirty(from))
        __atomic_fetch_or(&m_data.dirty[to >> 3], bit, __ATOMIC_RELAXED);
    else
        __atomic_fetch_and(&m_data.dirty[to >> 3], static_cast<std::uint8_t>(~bit), __ATOMIC_RELAXED);
    m_data.parent[to] = source.m_data.parent[from];
    m_data.firstChild[to] = source.m_data.firstChild[from];
    m_data.nextSibling[to] = source.m_data.nextSibling[from];
    m_data.entity[to] = source.m_data.entity[from];
}

} // namespace Vant
