#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/vant/entity/graphics/MeshComponent.h"
#include "engine/vant/entity/graphics/RenderableCustomParameters.h"

namespace MeshComponentTest {

// Plain hashes: nothing registers names before main, where a fresh process must start clean.
constexpr Vant::StringHash kBlinkSlot(0x8F3A6C51u);
constexpr Vant::StringHash kGlowSlot(0x2A1B5C3Du);

std::vector<std::uint32_t> Materials(const Vant::MeshComponent& mesh, std::uint64_t subMesh) {
    std::vector<std::uint32_t> out;
    for (const Vant::MeshComponent::MaterialList& list : mesh.GetMaterialLists())
        if (list.subMesh == subMesh)
            for (Vant::IdString material : list.materials)
                out.push_back(material.GetHash());
    return out;
}

// Two sub-meshes with their default material and the blink and glow layers on both.
Vant::MeshComponent Layered() {
    Vant::MeshComponent mesh;
    mesh.SetSubMeshMaterial(0, Vant::IdString("stone"));
    mesh.SetSubMeshMaterial(1, Vant::IdString("moss"));
    mesh.SetMaterial(kBlinkSlot, Vant::IdString("blink_red"));
    mesh.SetMaterial(kGlowSlot, Vant::IdString("glow_blue"));
    return mesh;
}

std::vector<float> Parameter(const Vant::MeshComponent& mesh, Vant::StringHash id) {
    std::uint32_t count = 0;
    std::vector<float> values(8);
    if (!mesh.GetCustomParameter(id, values.data(), 8, &count))
        return {};
    values.resize(count);
    return values;
}

} // namespace MeshComponentTest

// A new slot takes the next place of the list, a known slot is overwritten in place, and every
// sub-mesh that has a list gets the layer.
TEST(MeshComponent, SlotsKeepTheirPlaceInTheList) {
    Vant::MeshComponent mesh = MeshComponentTest::Layered();
    const std::uint32_t stone = Vant::IdString("stone").GetHash();
    const std::uint32_t red = Vant::IdString("blink_red").GetHash();
    const std::uint32_t blue = Vant::IdString("glow_blue").GetHash();
    EXPECT_EQ(MeshComponentTest::Materials(mesh, 0), (std::vector<std::uint32_t>{stone, red, blue}));
    mesh.SetSubMeshMaterial(0, MeshComponentTest::kBlinkSlot, Vant::IdString("blink_green"));
    EXPECT_EQ(MeshComponentTest::Materials(mesh, 0),
              (std::vector<std::uint32_t>{stone, Vant::IdString("blink_green").GetHash(), blue}));
    EXPECT_EQ(mesh.GetSubMeshMaterial(1, MeshComponentTest::kGlowSlot).GetHash(), blue);
    EXPECT_EQ(mesh.GetSubMeshMaterial(1).GetHash(), Vant::IdString("moss").GetHash());
    EXPECT_TRUE(mesh.GetSubMeshMaterial(7).IsEmpty());
}

// Removing a layer closes its gap: the later slots move down and still find their material.
TEST(MeshComponent, RemovingASlotMovesTheLaterOnesDown) {
    Vant::MeshComponent mesh = MeshComponentTest::Layered();
    mesh.RemoveMaterial(MeshComponentTest::kBlinkSlot);
    for (std::uint64_t sub : {0u, 1u}) {
        EXPECT_EQ(MeshComponentTest::Materials(mesh, sub).size(), 2u);
        EXPECT_EQ(mesh.GetSubMeshMaterial(sub, MeshComponentTest::kGlowSlot).GetHash(),
                  Vant::IdString("glow_blue").GetHash());
        EXPECT_TRUE(mesh.GetSubMeshMaterial(sub, MeshComponentTest::kBlinkSlot).IsEmpty());
    }
    EXPECT_FALSE(mesh.HasMaterial(MeshComponentTest::kBlinkSlot));
    EXPECT_TRUE(mesh.HasMaterial(MeshComponentTest::kGlowSlot));
    // Setting it again appends it behind the glow.
    mesh.SetMaterial(MeshComponentTest::kBlinkSlot, Vant::IdString("blink_red"));
    EXPECT_EQ(MeshComponentTest::Materials(mesh, 1).back(), Vant::IdString("blink_red").GetHash());
    EXPECT_EQ(mesh.GetSubMeshMaterial(1, MeshComponentTest::kGlowSlot).GetHash(),
              Vant::IdString("glow_blue").GetHash());
}

TEST(MeshComponent, HasMaterialNeedsTheSlotOnEverySubMesh) {
    Vant::MeshComponent bare;
    EXPECT_TRUE(bare.HasMaterial(MeshComponentTest::kBlinkSlot)) << "no lists: nothing is missing";
    Vant::MeshComponent mesh = MeshComponentTest::Layered();
    mesh.SetSubMeshMaterial(2, Vant::IdString("bark"));
    EXPECT_FALSE(mesh.HasMaterial(MeshComponentTest::kBlinkSlot));
    mesh.SetSubMeshMaterial(2, MeshComponentTest::kBlinkSlot, Vant::IdString("blink_red"));
    EXPECT_TRUE(mesh.HasMaterial(MeshComponentTest::kBlinkSlot));
}

// A description's unset sub-mesh index is 4294967295: a layer goes on the lists there are and makes
// none for the indices below it.
TEST(MeshComponent, ALayerOverAFarSubMeshIndexMakesNoListsBelowIt) {
    Vant::MeshComponent mesh;
    mesh.SetSubMeshMaterial(4294967295u, Vant::IdString("stone"));
    mesh.SetMaterial(MeshComponentTest::kBlinkSlot, Vant::IdString("blink_red"));
    ASSERT_EQ(mesh.GetMaterialLists().size(), 1u);
    EXPECT_EQ(mesh.GetSubMeshMaterial(4294967295u, MeshComponentTest::kBlinkSlot).GetHash(),
              Vant::IdString("blink_red").GetHash());
    mesh.ChangeMaterial(Vant::IdString("ice"));
    EXPECT_EQ(mesh.GetMaterialLists().size(), 1u);
    EXPECT_EQ(mesh.GetMaterial().GetHash(), Vant::IdString("ice").GetHash());
    EXPECT_EQ(mesh.GetSubMeshMaterial(4294967295u).GetHash(), Vant::IdString("ice").GetHash());
}

// Material changes mark the component for the graphics side; custom parameters do not, and the
// update clears the mark.
TEST(MeshComponent, MaterialChangesMarkTheComponentChanged) {
    Vant::MeshComponent mesh = MeshComponentTest::Layered();
    EXPECT_TRUE(mesh.IsChanged());
    mesh.Update();
    EXPECT_FALSE(mesh.IsChanged());

    const float power = 2.0f;
    mesh.SetCustomParameter(Vant::StringHash("cFresnelPower"), &power, sizeof(float));
    mesh.RemoveCustomParameter(Vant::StringHash("cFresnelPower"));
    EXPECT_FALSE(mesh.IsChanged());

    struct Row {
        const char* name;
        void (*change)(Vant::MeshComponent&);
    };
    const Row rows[] = {
        {"set slot", [](Vant::MeshComponent& m) { m.SetMaterial(MeshComponentTest::kBlinkSlot, Vant::IdString("x")); }},
        {"remove slot", [](Vant::MeshComponent& m) { m.RemoveMaterial(MeshComponentTest::kBlinkSlot); }},
        {"remove absent slot", [](Vant::MeshComponent& m) { m.RemoveMaterial(Vant::StringHash("none")); }},
        {"sub-mesh", [](Vant::MeshComponent& m) { m.SetSubMeshMaterial(3, Vant::IdString("x")); }},
        {"override", [](Vant::MeshComponent& m) { m.ChangeMaterial(Vant::IdString("x")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mesh.Update();
        row.change(mesh);
        EXPECT_TRUE(mesh.IsChanged());
    }
}

// A parameter keeps the size of its first write; removing one keeps the others' values.
TEST(MeshComponent, CustomParametersKeepTheirFirstSize) {
    Vant::MeshComponent mesh;
    const Vant::StringHash color("cBlendColor1");
    const Vant::StringHash scale("cFresnelScale");
    const float rgba[4] = {1, 0.5f, 0.25f, 0.1f};
    const float one = 3.0f;
    mesh.SetCustomParameter(color, rgba, sizeof(rgba));
    mesh.SetCustomParameter(scale, &one, sizeof(one));
    EXPECT_EQ(MeshComponentTest::Parameter(mesh, color), (std::vector<float>{1, 0.5f, 0.25f, 0.1f}));

    const float longer[6] = {9, 8, 7, 6, 5, 4};
    mesh.SetCustomParameter(color, longer, sizeof(longer));
    EXPECT_EQ(MeshComponentTest::Parameter(mesh, color), (std::vector<float>{9, 8, 7, 6}));
    const float shorter[2] = {-1, -2};
    mesh.SetCustomParameter(color, shorter, sizeof(shorter));
    EXPECT_EQ(MeshComponentTest::Parameter(mesh, color), (std::vector<float>{-1, -2, 7, 6}));

    mesh.RemoveCustomParameter(color);
    EXPECT_TRUE(MeshComponentTest::Parameter(mesh, color).empty());
    EXPECT_EQ(MeshComponentTest::Parameter(mesh, scale), std::vector<float>{3.0f});
    EXPECT_EQ(mesh.GetCustomParameters().GetValues().size(), 1u);
    // Whole-renderable parameters are filed under kind 255.
    ASSERT_EQ(mesh.GetCustomParameters().GetEntries().size(), 1u);
    EXPECT_EQ(mesh.GetCustomParameters().GetEntries()[0].key, (0xFFull << 32) | scale.GetHash());
}

TEST(MeshComponent, ACopyKeepsEverything) {
    Vant::MeshComponent mesh = MeshComponentTest::Layered();
    const float one = 1.0f;
    mesh.SetCustomParameter(Vant::StringHash("cFresnelScale"), &one, sizeof(one));
    const Vant::MeshComponent copy(mesh);
    EXPECT_EQ(copy.IsChanged(), mesh.IsChanged());
    EXPECT_EQ(copy.GetMaterialIndex().size(), mesh.GetMaterialIndex().size());
    for (std::uint64_t sub : {0u, 1u})
        EXPECT_EQ(MeshComponentTest::Materials(copy, sub), MeshComponentTest::Materials(mesh, sub));
    EXPECT_EQ(MeshComponentTest::Parameter(copy, Vant::StringHash("cFresnelScale")), std::vector<float>{1.0f});
}
