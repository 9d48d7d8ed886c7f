#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/sceneparams/SceneParamsComponent.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace SceneParamsTest {

using Vant::SceneParamsComponent;
using Vant::SceneParamsDesc;

std::string Text(const Vant::UtfString& text) { return std::string(text.data(), text.size()); }

// Every default of a fresh component, record by record.
TEST(SceneParams, FreshComponentHoldsTheDefaults) {
    const SceneParamsComponent component;
    const SceneParamsDesc& d = component.scene_params_desc;
    EXPECT_TRUE(component.is_dirty);
    EXPECT_FALSE(component.is_fog_disabled);

    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    const Case cases[] = {
        {"tone curve 0", d.tone_mapping_params.curve[0], 1.0f},
        {"tone curve 1", d.tone_mapping_params.curve[1], 1.0f},
        {"tone curve 2", d.tone_mapping_params.curve[2], 1.0f},
        {"tone curve 3", d.tone_mapping_params.curve[3], 0.8f},
        {"min_exposure", d.bloom_params.min_exposure, 0.0f},
        {"max_exposure", d.bloom_params.max_exposure, 0.5f},
        {"bloom scale", d.bloom_params.scale, 1.0f},
        {"threshold", d.bloom_params.threshold, 0.25f},
        {"desaturation", d.poost_params.desaturation, 0.0f},
        {"brightness", d.poost_params.brightness, 0.0f},
        {"contrast", d.poost_params.contrast, 1.0f},
        {"red tone", d.poost_params.red_tone, 0.0f},
        {"fog density", d.fog_params.density, 0.0f},
        {"fog start", d.fog_params.start, 100.0f},
        {"fog end", d.fog_params.end, 100.0f},
        {"fog red", d.fog_params.color.x, 0.0f},
        {"fog green", d.fog_params.color.y, 0.0f},
        {"fog blue", d.fog_params.color.z, 0.0f},
        {"fog alpha", d.fog_params.color.w, 1.0f},
        {"diffuse_intensity", d.skybox_params.diffuse_intensity, 1.0f},
        {"specular_intensity", d.skybox_params.specular_intensity, 1.0f},
        {"sun_roll", d.skybox_params.sun_roll, 0.0f},
        {"sun_yaw", d.skybox_params.sun_yaw, 0.0f},
        {"time", d.skybox_procedural_params.time, 0.0f},
        {"clouds", d.skybox_procedural_params.clouds, 0.0f},
        {"sun_size", d.skybox_procedural_params.sun_size, 1.0f},
        {"sun_convergence", d.skybox_procedural_params.sun_convergence, 0.5f},
        {"atmosphere_thickness", d.skybox_procedural_params.atmosphere_thickness, 1.0f},
        {"sky tint red", d.skybox_procedural_params.sky_tint_color.x, 1.0f},
        {"sky tint alpha", d.skybox_procedural_params.sky_tint_color.w, 1.0f},
        {"angle_bias", d.ssao_params.angle_bias, 0.2f},
        {"sample_length", d.ssao_params.sample_length, 0.08f},
        {"factor", d.ssao_params.factor, 5.0f},
        {"ssao intensity", d.ssao_params.intensity, 0.7f},
        {"shadow intensity", d.shadow_params.intensity, 0.7f},
        {"penumbra", d.shadow_params.penumbra, 0.1f},
        {"near", d.shadow_params.near, 0.6f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_TRUE(d.tone_mapping_params.enabled);
    EXPECT_EQ(d.debug_params.debug_mode, 0);
    EXPECT_EQ(Text(d.skybox_params.environment), "materials/textures/skybox/default_skybox_env.dds");
    EXPECT_EQ(Text(d.skybox_params.diffuse), "materials/textures/skybox/default_skybox_diffuse.dds");
    EXPECT_EQ(Text(d.skybox_params.specular), "materials/textures/skybox/default_skybox_specular.dds");
    // Each record reports its own class.
    EXPECT_STREQ(d.poost_params.GetTypeName(), "PostParams");
    EXPECT_STREQ(d.fog_params.GetTypeName(), "FogParams");
}

// A copy has its own strings; a move takes them and leaves the source's empty, numbers kept.
TEST(SceneParams, CopyAndMoveOfADescription) {
    SceneParamsDesc source;
    source.skybox_params.environment = "sky/a_name_long_enough_to_live_on_the_heap_env.dds";
    source.fog_params.density = 0.25f;
    source.skybox_params.sun_yaw = 30.0f;

    SceneParamsDesc copy(source);
    copy.skybox_params.environment = "changed";
    EXPECT_EQ(Text(source.skybox_params.environment), "sky/a_name_long_enough_to_live_on_the_heap_env.dds");

    SceneParamsDesc moved(std::move(source));
    EXPECT_EQ(Text(moved.skybox_params.environment), "sky/a_name_long_enough_to_live_on_the_heap_env.dds");
    EXPECT_EQ(Text(moved.skybox_params.specular), "materials/textures/skybox/default_skybox_specular.dds");
    EXPECT_EQ(moved.fog_params.density, 0.25f);
    EXPECT_EQ(source.skybox_params.environment.size(), 0u);
    EXPECT_EQ(source.skybox_params.diffuse.size(), 0u);
    EXPECT_EQ(source.skybox_params.specular.size(), 0u);
    EXPECT_EQ(source.fog_params.density, 0.25f);
    EXPECT_EQ(source.skybox_params.sun_yaw, 30.0f);
}

TEST(SceneParams, SetParamsReplacesTheDescriptionAndMarksIt) {
    SceneParamsComponent component;
    component.is_dirty = false;
    component.is_fog_disabled = true;
    SceneParamsDesc desc;
    desc.poost_params.contrast = 1.5f;
    desc.skybox_params.diffuse = "d.dds";
    component.SetParams(desc);
    EXPECT_TRUE(component.is_dirty);
    EXPECT_TRUE(component.is_fog_disabled);
    EXPECT_EQ(component.scene_params_desc.poost_params.contrast, 1.5f);
    EXPECT_EQ(Text(component.scene_params_desc.skybox_params.diffuse), "d.dds");
}

// The flags are runtime state: never serialized. The sky box record lists the sun's yaw before its
// roll; the post-processing record has no fields of its own.
TEST(SceneParams, ReflectedRecords) {
    Vant::TypeRegistry registry;
    Vant::RegisterSceneParamsTypes(registry);
    const Vant::Type* component = registry.FindTypeByName("SceneParamsComponent");
    ASSERT_NE(component, nullptr);
    for (const char* flag : {"is_dirty", "is_fog_disabled"})
        EXPECT_NE(component->FindField(flag)->GetFlags() & Vant::FieldFlags::NotSerialized, 0) << flag;
    EXPECT_EQ(component->FindField("scene_params_desc")->GetFlags() & Vant::FieldFlags::NotSerialized, 0);
    const Vant::Type* desc = registry.FindTypeByName("SceneParamsDesc");
    ASSERT_NE(desc, nullptr);
    EXPECT_NE(desc->FindField("poost_params"), nullptr);
    EXPECT_EQ(desc->GetFields().size(), 9u);
    EXPECT_TRUE(registry.FindTypeByName("PostParams")->GetFields().empty());
    EXPECT_TRUE(registry.FindTypeByName("SkyboxParams")->HasFlags(Vant::TypeFlags::SelfAware));
    EXPECT_EQ(registry.FindTypeByName("SkyboxProceduralParams")->GetFields().size(), 6u);
    const Vant::Type* debug = registry.FindTypeByName("DebugParams");
    ASSERT_NE(debug, nullptr);
    EXPECT_STREQ(debug->FindField("debug_mode")->GetType()->GetName(), "SceneDebugMode");
}

// A world that can hold the component; templates carry the description.
class SceneParamsTemplates : public ::testing::Test {
protected:
    SceneParamsTemplates() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        Vant::RegisterSceneParamsTypes(*Vant::TypeRegistry::GetInstance());
        world.CreateComponentManager<SceneParamsComponent>();
    }
    static void Apply(Vant::Entity e, Vant::World& w, Vant::EntityTemplate& source) {
        Vant::ComponentSerializerTraits<SceneParamsComponent>::Unpack(e, w, source);
    }

    Vant::World world;
};

// Applying a template's description: an entity with the component gets it assigned, dirty and
// with its fog back on; one without gets a new component; a template without one changes nothing.
TEST_F(SceneParamsTemplates, ApplyingATemplateReplacesOrAdds) {
    auto base = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView("SceneBase"));
    auto* desc = static_cast<SceneParamsDesc*>(base->AddComponent(Vant::TypeHashOf<SceneParamsDesc>()));
    ASSERT_NE(desc, nullptr);
    desc->fog_params.density = 0.5f;
    desc->skybox_params.environment = "night.dds";
    Vant::EntityTemplate derived;
    ASSERT_TRUE(derived.AddBase(base));

    const Vant::Entity owner = world.CreateEntity();
    SceneParamsComponent before;
    before.is_dirty = false;
    before.is_fog_disabled = true;
    ASSERT_NE(world.AddComponent<SceneParamsComponent>(owner, before), nullptr);
    Apply(owner, world, derived);
    const SceneParamsComponent* applied = world.GetComponent<SceneParamsComponent>(owner);
    EXPECT_TRUE(applied->is_dirty);
    EXPECT_FALSE(applied->is_fog_disabled);
    EXPECT_EQ(applied->scene_params_desc.fog_params.density, 0.5f);
    EXPECT_EQ(Text(applied->scene_params_desc.skybox_params.environment), "night.dds");
    EXPECT_EQ(Text(desc->skybox_params.environment), "night.dds");

    const Vant::Entity bare = world.CreateEntity();
    Apply(bare, world, derived);
    ASSERT_NE(world.GetComponent<SceneParamsComponent>(bare), nullptr);
    EXPECT_EQ(world.GetComponent<SceneParamsComponent>(bare)->scene_params_desc.fog_params.density, 0.5f);

    const Vant::Entity untouched = world.CreateEntity();
    Vant::EntityTemplate empty;
    Apply(untouched, world, empty);
    EXPECT_EQ(world.GetComponent<SceneParamsComponent>(untouched), nullptr);
}

// Packing an entity writes its description into the template, strings included.
TEST_F(SceneParamsTemplates, PackingCopiesTheDescription) {
    const Vant::Entity e = world.CreateEntity();
    SceneParamsComponent value;
    value.scene_params_desc.ssao_params.factor = 2.0f;
    value.scene_params_desc.skybox_params.specular = "s.dds";
    world.AddComponent<SceneParamsComponent>(e, value);
    Vant::EntityTemplate packed;
    Vant::ComponentSerializerTraits<SceneParamsComponent>::Pack(e, world, packed);
    const auto* desc =
        static_cast<const SceneParamsDesc*>(packed.FindComponent(Vant::TypeHashOf<SceneParamsDesc>(), false));
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->ssao_params.factor, 2.0f);
    EXPECT_EQ(Text(desc->skybox_params.specular), "s.dds");
}

} // namespace SceneParamsTest
