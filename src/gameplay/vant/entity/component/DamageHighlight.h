#pragma once

#include <cstdint>

#include "vuz/vant/base/StringHash.h"

namespace Vant {

struct HighlightComponent;

// The highlight layer's material-variant key.
constexpr std::uint32_t kDamageHighlightVariantKey = 0xB4DF837Fu;

// What the damage highlight needs of an entity's mesh: a layer of material under a variant key on all
// sub-meshes and custom shader parameters given as blocks of floats.
class HighlightMesh {
public:
    virtual ~HighlightMesh();
    virtual bool HasMaterial(std::uint32_t variantKey) const = 0;
    virtual void SetMaterial(std::uint32_t variantKey, StringHash material) = 0;
    virtual void RemoveMaterial(std::uint32_t variantKey) = 0;
    virtual void SetCustomParameter(StringHash name, const float* values, std::uint32_t count) = 0;
    virtual void RemoveCustomParameter(StringHash name) = 0;
};

// What picks the highlight material: the entity's kind of mesh.
struct HighlightMeshKind {
    bool vegetation = false;
    bool tree = false;
    // Bones of the entity's skeleton; 0 without a skeleton or its data.
    std::uint32_t skeletonBones = 0;
};

// The material of the highlight layer, the first match winning: vegetation, tree, skinned (more than
// one bone), plain.
StringHash ChooseDamageHighlightMaterial(const HighlightMeshKind& kind);

// Strength of one hit of that age: 1 when it lands, falling smoothly to 0 at the end of the fade.
float DamageHighlightHitStrength(float age, float duration);

struct DamageHighlightColors {
    float blend1[4];
    float blend2[4];
};
// The blend colours for the health fraction, the strongest hit and the intensity factor; a hit that
// did no damage shows the immune colour.
DamageHighlightColors DamageHighlightBlendColors(float healthFraction, float strength, float intensityFactor,
                                                 bool immune);

// One update of an entity's highlight: advances its clock, fades its hits and lays the highlight over
// the mesh, or takes it off once no hit is left.
void UpdateEntityHighlight(float dt, HighlightComponent& highlight, float health, float maxHealth,
                           const HighlightMeshKind& kind, HighlightMesh& mesh);

} // namespace Vant
