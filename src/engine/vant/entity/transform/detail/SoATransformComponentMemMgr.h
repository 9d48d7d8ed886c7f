#pragma once

#include <cstdint>

#include "engine/vant/entity/transform/TransformInstance.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

namespace Math {
struct Transform;
}

// The arrays of one level's transform entries, in groups of four so that four entries are composed
// with one set of 4-wide operations. Transform arrays are indexed by group, key, dirty and entity
// arrays by entry. A view of a chunk advances every pointer by a number of groups and adds that
// number to viewGroupOffset; dirty bits stay addressed from the store's first group.
struct SoATransformComponent {
    struct SoAQuaternion {
        float w[4];
        float x[4];
        float y[4];
        float z[4];
    };
    struct SoAVector3 {
        float x[4];
        float y[4];
        float z[4];
    };

    SoAQuaternion* localOrientation = nullptr;
    SoAVector3* localPosition = nullptr;
    SoAVector3* localScale = nullptr;
    SoAQuaternion* worldOrientation = nullptr;
    SoAVector3* worldPosition = nullptr;
    SoAVector3* worldScale = nullptr;
    TransformInstance* parent = nullptr;
    TransformInstance* firstChild = nullptr;
    TransformInstance* nextSibling = nullptr;
    // One bit per entry: entry i at bit i % 8 of byte i / 8 (two groups per byte).
    std::uint8_t* dirty = nullptr;
    Entity* entity = nullptr;
    std::uint8_t viewSlot = 0;
    std::uint64_t viewGroupOffset = 0;

    // A copy whose arrays start `groups` groups further on.
    SoATransformComponent MakeView(std::uint32_t groups) const;
};

// The store of one hierarchy level: entries 0 to count - 1 in use, no gaps; a removal fills its
// hole with the last entry, and every key change is reported to the listener.
class SoATransformComponentMemMgr {
public:
    class Listener {
    public:
        virtual ~Listener();
        // A new key of 0: the entry was removed.
        virtual void OnInstanceMoved(Entity entity, TransformInstance oldKey, TransformInstance newKey);
    };

    static constexpr std::uint32_t kInitialGroups = 16;

    SoATransformComponentMemMgr() = default;
    ~SoATransformComponentMemMgr();
    SoATransformComponentMemMgr(const SoATransformComponentMemMgr&) = delete;
    SoATransformComponentMemMgr& operator=(const SoATransformComponentMemMgr&) = delete;

    // All arrays for `groups` groups: identity transforms (world scale zero), clear dirty bits, empty
    // keys, no entities.
    void Allocate(std::uint32_t groups);
    // Room for `additional` more entries, the capacity growing by `growth` (rounded up to whole
    // groups) as often as needed. Keys and data of used entries stay as they are.
    void Reserve(std::uint32_t additional, float growth);
    // Removes `count` consecutive entries from (group, slot), reporting each removal and each move.
    void Remove(std::uint32_t group, std::uint32_t slot, std::uint32_t count);
    void Release();

    // Reserves and takes one entry for the entity; returns its index.
    std::uint32_t AddEntry(Entity entity);

    TransformInstance KeyOf(std::uint32_t index) const { return TransformInstance::Make(index, m_level); }
    void GetLocal(std::uint32_t index, Math::Transform& out) const;
    void GetWorld(std::uint32_t index, Math::Transform& out) const;
    void SetLocal(std::uint32_t index, const Math::Transform& value);
    void SetWorld(std::uint32_t index, const Math::Transform& value);
    bool IsDirty(std::uint32_t index) const;
    // Atomic OR on the entry's byte: tasks of the parallel phase set bits that share bytes.
    void SetDirty(std::uint32_t index);
    // Every field of entry `from` of `source` into entry `to` of this store, dirty bit included.
    void CopyEntry(std::uint32_t to, const SoATransformComponentMemMgr& source, std::uint32_t from);

    SoATransformComponent& GetData() { return m_data; }
    const SoATransformComponent& GetData() const { return m_data; }
    std::uint32_t GetCapacity() const { return m_capacity; }
    std::uint32_t GetCount() const { return m_count; }
    std::uint32_t GetGroupCount() const { return (m_count + 3) / 4; }
    std::uint32_t GetLevel() const { return m_level; }
    void SetLevel(std::uint32_t level) { m_level = level; }
    void SetListener(Listener* listener) { m_listener = listener; }
    // Bytes holding the dirty bits of `groups` groups.
    static std::uint32_t DirtyBytes(std::uint32_t groups) { return (groups + 2) / 2; }
    // Clears the dirty bits of the used entries.
    void ClearDirty();

private:
    void FreeArrays(SoATransformComponent& data);

    SoATransformComponent m_data;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_count = 0;
    Listener* m_listener = nullptr;
    std::uint32_t m_level = 0;
};

} // namespace Vant
