#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "gameplay/vant/entity/component/DamageHighlight.h"
#include "gameplay/vant/entity/component/HighlightComponent.h"
#include "gameplay/vant/entity/lua/LuaScriptSettings.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace DamageHighlightTest {

// A mesh that keeps its layers and parameters.
class FakeMesh : public Vant::HighlightMesh {
public:
    bool HasMaterial(std::uint32_t key) const override { return materials.count(key) != 0; }
    void SetMaterial(std::uint32_t key, Vant::StringHash material) override { materials[key] = material.GetHash(); }
    void RemoveMaterial(std::uint32_t key) override { materials.erase(key); }
    void SetCustomParameter(Vant::StringHash name, const float* values, std::uint32_t count) override {
        parameters[name.GetHash()] = std::vector<float>(values, values + count);
    }
    void RemoveCustomParameter(Vant::StringHash name) override { parameters.erase(name.GetHash()); }

    std::vector<float> Parameter(const Vant::StringHash& name) const {
        const auto found = parameters.find(name.GetHash());
        return found == parameters.end() ? std::vector<float>() : found->second;
    }

    std::map<std::uint32_t, std::uint32_t> materials;
    std::map<std::uint32_t, std::vector<float>> parameters;
};

Vant::HighlightComponent HitOnce(float lastDamage = 10.0f, float factor = 1.0f) {
    Vant::HighlightComponent highlight;
    highlight.hits.push_back(0.0f);
    highlight.flash_time = 1.0f;
    highlight.last_damage = lastDamage;
    highlight.factor = factor;
    return highlight;
}

void ExpectColor(const std::vector<float>& actual, std::vector<float> expected) {
    ASSERT_EQ(actual.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

} // namespace DamageHighlightTest

// The bands of the health fraction, their lower bounds falling into the band below.
TEST(DamageHighlight, HealthBandsGiveTheirBlendColors) {
    struct Row {
        float health, maxHealth;
        std::vector<float> blend1, blend2;
    };
    const Row rows[] = {
        {100.0f, 100.0f, {2, 2, 2}, {0, 0, 0, 3.5f}},       {76.0f, 100.0f, {2, 2, 2}, {0, 0, 0, 3.5f}},
        {75.0f, 100.0f, {1, 0.75f, 0}, {2, 2, 0.5f, 4.5f}}, {50.0f, 100.0f, {1, 0.3f, 0}, {6, 1, 0, 4.5f}},
        {26.0f, 100.0f, {1, 0.3f, 0}, {6, 1, 0, 4.5f}},     {25.0f, 100.0f, {1, 0, 0}, {6, 0.6f, 0, 4.5f}},
        {20.0f, 100.0f, {1, 0, 0}, {6, 0.6f, 0, 4.5f}},     {50.0f, 0.0f, {1, 0, 0}, {6, 0.6f, 0, 4.5f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.health << "/" << row.maxHealth);
        DamageHighlightTest::FakeMesh mesh;
        Vant::HighlightComponent highlight = DamageHighlightTest::HitOnce();
        Vant::UpdateEntityHighlight(0.0f, highlight, row.health, row.maxHealth, {}, mesh);
        // At the moment of the hit: full strength, alpha 0.1 x factor x 1.
        std::vector<float> blend1 = row.blend1;
        blend1.push_back(0.1f);
        DamageHighlightTest::ExpectColor(mesh.Parameter(Vant::ScriptNames::kBlendColor1), blend1);
        DamageHighlightTest::ExpectColor(mesh.Parameter(Vant::ScriptNames::kBlendColor2), row.blend2);
        EXPECT_NEAR(mesh.Parameter(Vant::ScriptNames::kFresnelPower).at(0), 2.0f, 1e-6f);
        EXPECT_NEAR(mesh.Parameter(Vant::ScriptNames::kFresnelScale).at(0), 1.0f, 1e-6f);
    }
}

TEST(DamageHighlight, AHitWithoutDamageShowsTheImmuneColor) {
    DamageHighlightTest::FakeMesh mesh;
    Vant::HighlightComponent highlight = DamageHighlightTest::HitOnce(0.0f);
    Vant::UpdateEntityHighlight(0.0f, highlight, 10.0f, 100.0f, {}, mesh);
    DamageHighlightTest::ExpectColor(mesh.Parameter(Vant::ScriptNames::kBlendColor1), {0.1f, 0.1f, 0.1f, 0.8f});
    DamageHighlightTest::ExpectColor(mesh.Parameter(Vant::ScriptNames::kBlendColor2), {0.1f, 0.1f, 0.1f, 0.8f});

    // The colour follows its settings.
    Vant::GetDamageHighlightImmuneVariable(0).Set(0.5f);
    highlight = DamageHighlightTest::HitOnce(0.0f, 2.0f);
    Vant::UpdateEntityHighlight(0.0f, highlight, 10.0f, 100.0f, {}, mesh);
    Vant::GetDamageHighlightImmuneVariable(0).ResetToDefault();
    DamageHighlightTest::ExpectColor(mesh.Parameter(Vant::ScriptNames::kBlendColor1), {0.5f, 0.1f, 0.1f, 1.6f});
    DamageHighlightTest::ExpectColor(mesh.Parameter(Vant::ScriptNames::kBlendColor2), {0.5f, 0.1f, 0.1f, 2.0f});
}

// Any factor but 1 scales the strength and sets the second colour's fourth channel to 2.
TEST(DamageHighlight, IntensityFactor) {
    struct Row {
        float factor, alpha1, alpha2;
    };
    for (const Row& row : {Row{1.0f, 0.1f, 3.5f}, Row{0.5f, 0.05f, 2.0f}, Row{3.0f, 0.3f, 2.0f}}) {
        DamageHighlightTest::FakeMesh mesh;
        Vant::HighlightComponent highlight = DamageHighlightTest::HitOnce(5.0f, row.factor);
        Vant::UpdateEntityHighlight(0.0f, highlight, 100.0f, 100.0f, {}, mesh);
        EXPECT_NEAR(mesh.Parameter(Vant::ScriptNames::kBlendColor1)[3], row.alpha1, 1e-6f) << row.factor;
        EXPECT_EQ(mesh.Parameter(Vant::ScriptNames::kBlendColor2)[3], row.alpha2) << row.factor;
    }
}

TEST(DamageHighlight, StrengthCurveFallsFromOneToZero) {
    struct Row {
        float age, strength;
    };
    const float half = std::pow(1.0f - std::sin(3.14159265f / 8.0f), 2.0f);
    for (const Row& row : {Row{0.0f, 1.0f}, Row{0.5f, half},
                           Row{1.0f, std::pow(1.0f - std::sin(3.14159265f / 4.0f), 2.0f)}, Row{2.0f, 0.0f}})
        EXPECT_NEAR(Vant::DamageHighlightHitStrength(row.age, 2.0f), row.strength, 1e-5f) << row.age;
    EXPECT_GT(Vant::DamageHighlightHitStrength(0.2f, 2.0f), Vant::DamageHighlightHitStrength(0.4f, 2.0f));
}

// Two hits show the younger one; the older goes once its age reaches the fade; the update where the last
// one goes still writes strength 0 and the next takes the layer and its parameters off.
TEST(DamageHighlight, HitsFadeAndTheLayerComesOffAfterTheLast) {
    DamageHighlightTest::FakeMesh mesh;
    Vant::HighlightComponent highlight = DamageHighlightTest::HitOnce();
    highlight.hits.push_back(0.6f);
    highlight.current_time = 0.5f;
    Vant::UpdateEntityHighlight(0.5f, highlight, 100.0f, 100.0f, {}, mesh);
    ASSERT_EQ(highlight.hits.size(), 1u);
    EXPECT_EQ(highlight.hits[0], 0.6f);
    EXPECT_NEAR(mesh.Parameter(Vant::ScriptNames::kFresnelScale)[0], Vant::DamageHighlightHitStrength(0.4f, 1.0f),
                1e-6f);
    EXPECT_EQ(mesh.materials.at(Vant::kDamageHighlightVariantKey), Vant::ScriptNames::kHighlightDamage.GetHash());

    Vant::UpdateEntityHighlight(1.0f, highlight, 100.0f, 100.0f, {}, mesh);
    EXPECT_TRUE(highlight.hits.empty());
    EXPECT_EQ(mesh.Parameter(Vant::ScriptNames::kFresnelScale), std::vector<float>{0.0f});
    EXPECT_EQ(mesh.Parameter(Vant::ScriptNames::kFresnelPower), std::vector<float>{4.0f});
    EXPECT_TRUE(mesh.HasMaterial(Vant::kDamageHighlightVariantKey));

    highlight.last_hit_time = 1.5f;
    Vant::UpdateEntityHighlight(0.25f, highlight, 100.0f, 100.0f, {}, mesh);
    EXPECT_TRUE(mesh.materials.empty());
    EXPECT_TRUE(mesh.parameters.empty());
    EXPECT_EQ(highlight.current_time, 0.0f);
    EXPECT_EQ(highlight.last_hit_time, 0.0f);
}

// A fade of no length shows nothing rather than dividing by zero.
TEST(DamageHighlight, AFadeOfNoLengthDropsTheHit) {
    DamageHighlightTest::FakeMesh mesh;
    Vant::HighlightComponent highlight = DamageHighlightTest::HitOnce();
    highlight.flash_time = 0.0f;
    Vant::UpdateEntityHighlight(0.1f, highlight, 100.0f, 100.0f, {}, mesh);
    EXPECT_TRUE(highlight.hits.empty());
    EXPECT_EQ(mesh.Parameter(Vant::ScriptNames::kFresnelScale), std::vector<float>{0.0f});
}

TEST(DamageHighlight, MaterialByTheKindOfMesh) {
    struct Row {
        Vant::HighlightMeshKind kind;
        const Vant::StringHash* material;
    };
    const Row rows[] = {
        {{true, true, 5}, &Vant::ScriptNames::kHighlightDamageVegetation},
        {{false, true, 0}, &Vant::ScriptNames::kHighlightDamageVegetationTree},
        {{false, false, 2}, &Vant::ScriptNames::kHighlightDamageSkinned},
        {{false, false, 1}, &Vant::ScriptNames::kHighlightDamage},
        {{false, false, 0}, &Vant::ScriptNames::kHighlightDamage},
    };
    for (const Row& row : rows) {
        DamageHighlightTest::FakeMesh mesh;
        Vant::HighlightComponent highlight = DamageHighlightTest::HitOnce();
        Vant::UpdateEntityHighlight(0.0f, highlight, 1.0f, 1.0f, row.kind, mesh);
        EXPECT_EQ(mesh.materials.at(Vant::kDamageHighlightVariantKey), row.material->GetHash())
            << row.material->GetString();
    }
    // A layer already on the mesh stays as it is.
    DamageHighlightTest::FakeMesh mesh;
    mesh.materials[Vant::kDamageHighlightVariantKey] = 42u;
    Vant::HighlightComponent highlight = DamageHighlightTest::HitOnce();
    Vant::UpdateEntityHighlight(0.0f, highlight, 1.0f, 1.0f, {true, false, 0}, mesh);
    EXPECT_EQ(mesh.materials.at(Vant::kDamageHighlightVariantKey), 42u);
}
