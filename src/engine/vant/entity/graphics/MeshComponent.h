#pragma once

#include <cstdint>

#include "engine/vant/entity/graphics/RenderableCustomParameters.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class World;

// An entity's mesh as the logic side sees it: the materials of each sub-mesh, kept per material slot
// so that game code can layer a look (a blink, a highlight) over the normal one and take it off
// again, and the custom shader parameters. Every change of the materials marks the component
// changed, so that the graphics synchronisation re-applies them.
class MeshComponent {
public:
    struct MaterialIndexEntry {
        std::uint64_t subMesh = 0;
        StringHash slot;
        // Place of the slot's material in the sub-mesh's list.
        std::int32_t position = 0;
    };
    // One sub-mesh's materials, in the order the slots were first filled.
    struct MaterialList {
        std::uint64_t subMesh = 0;
        Vector<IdString> materials;
    };

    // The slot of the material normally shown.
    static StringHash GetDefaultSlot();

    // No mesh, no materials, marked changed.
    MeshComponent();
    MeshComponent(const MeshComponent& other);
    MeshComponent(MeshComponent&& other) noexcept;
    MeshComponent& operator=(const MeshComponent& other);
    MeshComponent& operator=(MeshComponent&& other) noexcept;
    ~MeshComponent();

    // The material of one slot of one sub-mesh: a new slot takes the next place of the sub-mesh's
    // list, a known one is overwritten in place.
    void SetSubMeshMaterial(std::uint64_t subMesh, StringHash slot, IdString material);
    void SetSubMeshMaterial(std::uint64_t subMesh, IdString material);
    // The slot's material on every sub-mesh that has a material list.
    void SetMaterial(StringHash slot, IdString material);
    // Takes the slot's material off every sub-mesh; the later materials of a list move down. Marks
    // the component changed even when nothing was there.
    void RemoveMaterial(StringHash slot);
    // True when every sub-mesh's list holds the slot, and when there are no lists.
    bool HasMaterial(StringHash slot) const;
    // The override, and the default material of every sub-mesh that has a list.
    void ChangeMaterial(IdString material);
    // The sub-mesh's default material; empty when it has none.
    IdString GetSubMeshMaterial(std::uint64_t subMesh) const;
    // The slot's material of the sub-mesh; empty when it has none.
    IdString GetSubMeshMaterial(std::uint64_t subMesh, StringHash slot) const;
    IdString GetMaterial() const { return m_materialOverride; }
    IdString GetMeshName() const { return m_meshName; }

    // Custom shader parameters of the whole renderable, byteCount / 4 floats. They travel with the
    // renderable's parameters, not with the materials: the changed mark is left alone.
    void SetCustomParameter(StringHash id, const float* data, std::uint32_t byteCount);
    void RemoveCustomParameter(StringHash id);
    // Copies up to `capacity` floats of the parameter into `out`; false when it is absent. `count`
    // receives its float count.
    bool GetCustomParameter(StringHash id, float* out, std::uint32_t capacity, std::uint32_t* count) const;
    const RenderableCustomParameters& GetCustomParameters() const { return m_customParameters; }

    const Vector<MaterialList>& GetMaterialLists() const { return m_materialLists; }
    const Vector<MaterialIndexEntry>& GetMaterialIndex() const { return m_materialIndex; }

    bool IsChanged() const { return (m_state & kChanged) != 0; }
    void MarkChanged() { m_state |= kChanged; }
    // Hands the changes on and clears the mark. Without a mesh there is nothing to hand on.
    void Update();

private:
    static constexpr std::uint8_t kChanged = 1;

    MaterialList& RequireList(std::uint64_t subMesh);
    const MaterialList* FindList(std::uint64_t subMesh) const;
    // The first index entry not ordered before (subMesh, slot).
    std::size_t LowerBound(std::uint64_t subMesh, StringHash slot) const;

    RenderableCustomParameters m_customParameters;
    IdString m_meshName;
    IdString m_materialOverride;
    // Sorted by sub-mesh, then slot.
    Vector<MaterialIndexEntry> m_materialIndex;
    // Sorted by sub-mesh.
    Vector<MaterialList> m_materialLists;
    std::uint8_t m_state = kChanged;
};

} // namespace Vant
