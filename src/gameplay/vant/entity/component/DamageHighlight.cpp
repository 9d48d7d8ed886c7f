#include "gameplay/vant/entity/component/DamageHighlight.h"

#include <algorithm>
#include <cmath>

#include "gameplay/vant/entity/component/HighlightComponent.h"
#include "gameplay/vant/entity/lua/LuaScriptSettings.h"

namespace Vant {

HighlightMesh::~HighlightMesh() = default;

StringHash ChooseDamageHighlightMaterial(const HighlightMeshKind& kind) {
    if (kind.vegetation)
        return ScriptNames::kHighlightDamageVegetation;
    if (kind.tree)
        return ScriptNames::kHighlightDamageVegetationTree;
    if (kind.skeletonBones > 1)
        return ScriptNames::kHighlightDamageSkinned;
    return ScriptNames::kHighlightDamage;
}

float DamageHighlightHitStrength(float age, float duration) {
    constexpr float kHalfPi = 1.57079632679f;
    const float fall = 1.0f - std::fabs(std::cos(kHalfPi + kHalfPi * age / duration));
    return fall * fall;
}

DamageHighlightColors DamageHighlightBlendColors(float healthFraction, float strength, float intensityFactor,
                                                 bool immune) {
    DamageHighlightColors colors{};
    float k = 0.1f;
    if (immune) {
        const DamageHighlightImmuneColor immuneColor = GetDamageHighlightImmuneColor();
        colors = {{immuneColor.r, immuneColor.g, immuneColor.b, 0.0f},
                  {immuneColor.r, immuneColor.g, immuneColor.b, immuneColor.a}};
        k = immuneColor.a;
    } else if (healthFraction > 0.75f) {
        colors = {{2.0f, 2.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 3.5f}};
    } else if (healthFraction > 0.5f) {
        colors = {{1.0f, 0.75f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.5f, 4.5f}};
    } else if (healthFraction > 0.25f) {
        colors = {{1.0f, 0.3f, 0.0f, 0.0f}, {6.0f, 1.0f, 0.0f, 4.5f}};
    } else {
        colors = {{1.0f, 0.0f, 0.0f, 0.0f}, {6.0f, 0.6f, 0.0f, 4.5f}};
    }
    colors.blend1[3] = k * intensityFactor * strength;
    if (intensityFactor != 1.0f)
        colors.blend2[3] = 2.0f;
    return colors;
}

void UpdateEntityHighlight(float dt, HighlightComponent& highlight, float health, float maxHealth,
                           const HighlightMeshKind& kind, HighlightMesh& mesh) {
    highlight.current_time += dt;
    const bool layered = mesh.HasMaterial(kDamageHighlightVariantKey);
    if (highlight.hits.empty()) {
        highlight.current_time = 0.0f;
        highlight.last_hit_time = 0.0f;
        if (layered) {
            mesh.RemoveMaterial(kDamageHighlightVariantKey);
            mesh.RemoveCustomParameter(ScriptNames::kFresnelPower);
            mesh.RemoveCustomParameter(ScriptNames::kFresnelScale);
            mesh.RemoveCustomParameter(ScriptNames::kBlendColor1);
            mesh.RemoveCustomParameter(ScriptNames::kBlendColor2);
        }
        return;
    }
    if (!layered)
        mesh.SetMaterial(kDamageHighlightVariantKey, ChooseDamageHighlightMaterial(kind));

    float strength = 0.0f;
    for (std::size_t i = 0; i < highlight.hits.size();) {
        const float age = highlight.current_time - highlight.hits[i];
        // A fade of no length shows nothing: the hit is over at once (and no division by zero).
        if (age >= highlight.flash_time) {
            highlight.hits.erase(highlight.hits.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        strength = std::max(strength, DamageHighlightHitStrength(age, highlight.flash_time));
        ++i;
    }

    const float fraction = maxHealth > 0.0f ? health / maxHealth : 0.0f;
    const DamageHighlightColors colors =
        DamageHighlightBlendColors(fraction, strength, highlight.factor, highlight.last_damage == 0.0f);
    const float power = 4.0f - 2.0f * std::min(strength, 1.0f);
    mesh.SetCustomParameter(ScriptNames::kFresnelPower, &power, 1);
    mesh.SetCustomParameter(ScriptNames::kFresnelScale, &strength, 1);
    mesh.SetCustomParameter(ScriptNames::kBlendColor1, colors.blend1, 4);
    mesh.SetCustomParameter(ScriptNames::kBlendColor2, colors.blend2, 4);
}

} // namespace Vant
