#include <cstddef>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/sceneparams/SceneParamsComponent.h"
#include "engine/vant/entity/sceneparams/SceneParamsDesc.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The records carry an object header; they have no other base, so the offsets are exact.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

template <> struct EnumEntries<SceneDebugMode> {
    static constexpr EnumEntry kEntries[] = {{0, "None"},        {1, "Albedo"},       {2, "Roughness"},
                                             {3, "Metalness"},   {4, "Occlusion"},    {5, "Normal"},
                                             {6, "Directional"}, {7, "Specular Env"}, {8, "Diffuse Env"}};
};

SkyboxParams::SkyboxParams()
    : environment("materials/textures/skybox/default_skybox_env.dds"),
      diffuse("materials/textures/skybox/default_skybox_diffuse.dds"),
      specular("materials/textures/skybox/default_skybox_specular.dds") {}

void SceneParamsComponent::SetParams(const SceneParamsDesc& desc) {
    scene_params_desc = desc;
    is_dirty = true;
}

void ComponentSerializerTraits<SceneParamsComponent>::Pack(Entity e, World& world, EntityTemplate& entityTemplate) {
    const SceneParamsComponent* component = world.GetComponent<SceneParamsComponent>(e);
    if (!component)
        return;
    if (SceneParamsDesc* desc = entityTemplate.AddComponentAndUnremove<SceneParamsDesc>())
        *desc = component->scene_params_desc;
}

void ComponentSerializerTraits<SceneParamsComponent>::Unpack(Entity e, World& world, EntityTemplate& entityTemplate) {
    const auto* desc =
        static_cast<const SceneParamsDesc*>(entityTemplate.FindComponent(TypeHashOf<SceneParamsDesc>(), true));
    if (!desc)
        return;
    // A fresh value: dirty, and with the fog the description asks for.
    const SceneParamsComponent value(*desc);
    if (SceneParamsComponent* existing = world.GetComponentForWrite<SceneParamsComponent>(e)) {
        *existing = value;
        return;
    }
    world.AddComponent<SceneParamsComponent>(e, value);
}

namespace {

template <class T> Type* SceneRecordToFill(TypeRegistry& registry) {
    Type* type = registry.GetType<T>();
    return type->GetFields().empty() ? type : nullptr;
}

} // namespace

void RegisterSceneParamsTypes(TypeRegistry& registry) {
    if (Type* type = SceneRecordToFill<ToneMappingParams>(registry))
        type->AddField<bool>("enabled", offsetof(ToneMappingParams, enabled));
    if (Type* type = SceneRecordToFill<BloomParams>(registry)) {
        type->AddField<float>("min_exposure", offsetof(BloomParams, min_exposure));
        type->AddField<float>("max_exposure", offsetof(BloomParams, max_exposure));
        type->AddField<float>("scale", offsetof(BloomParams, scale));
        type->AddField<float>("threshold", offsetof(BloomParams, threshold));
    }
    registry.GetType<PostParams>();
    if (Type* type = SceneRecordToFill<FogParams>(registry)) {
        type->AddField<float>("density", offsetof(FogParams, density));
        type->AddField<float>("start", offsetof(FogParams, start));
        type->AddField<float>("end", offsetof(FogParams, end));
        type->AddField<Math::Vector4>("color", offsetof(FogParams, color));
    }
    if (Type* type = SceneRecordToFill<SkyboxParams>(registry)) {
        type->AddField<UtfString>("environment", offsetof(SkyboxParams, environment));
        type->AddField<UtfString>("diffuse", offsetof(SkyboxParams, diffuse));
        type->AddField<UtfString>("specular", offsetof(SkyboxParams, specular));
        type->AddField<float>("diffuse_intensity", offsetof(SkyboxParams, diffuse_intensity));
        type->AddField<float>("specular_intensity", offsetof(SkyboxParams, specular_intensity));
        type->AddField<float>("sun_yaw", offsetof(SkyboxParams, sun_yaw));
        type->AddField<float>("sun_roll", offsetof(SkyboxParams, sun_roll));
    }
    if (Type* type = SceneRecordToFill<SkyboxProceduralParams>(registry)) {
        type->AddField<float>("sun_size", offsetof(SkyboxProceduralParams, sun_size));
        type->AddField<float>("sun_convergence", offsetof(SkyboxProceduralParams, sun_convergence));
        type->AddField<float>("atmosphere_thickness", offsetof(SkyboxProceduralParams, atmosphere_thickness));
        type->AddField<Math::Vector4>("sky_tint_color", offsetof(SkyboxProceduralParams, sky_tint_color));
        type->AddField<float>("time", offsetof(SkyboxProceduralParams, time));
        type->AddField<float>("clouds", offsetof(SkyboxProceduralParams, clouds));
    }
    if (Type* type = SceneRecordToFill<SSAOParams>(registry)) {
        type->AddField<float>("angle_bias", offsetof(SSAOParams, angle_bias));
        type->AddField<float>("sample_length", offsetof(SSAOParams, sample_length));
        type->AddField<float>("factor", offsetof(SSAOParams, factor));
        type->AddField<float>("intensity", offsetof(SSAOParams, intensity));
    }
    if (Type* type = SceneRecordToFill<ShadowParams>(registry)) {
        type->AddField<float>("intensity", offsetof(ShadowParams, intensity));
        type->AddField<float>("penumbra", offsetof(ShadowParams, penumbra));
        type->AddField<float>("near", offsetof(ShadowParams, near));
    }
    // An int in memory, shown by its enumerator names.
    if (Type* type = SceneRecordToFill<DebugParams>(registry))
        type->AddField<SceneDebugMode>("debug_mode", offsetof(DebugParams, debug_mode));
    if (Type* type = SceneRecordToFill<SceneParamsDesc>(registry)) {
        type->AddField<ToneMappingParams>("tone_mapping_params", offsetof(SceneParamsDesc, tone_mapping_params));
        type->AddField<BloomParams>("bloom_params", offsetof(SceneParamsDesc, bloom_params));
        type->AddField<PostParams>("poost_params", offsetof(SceneParamsDesc, poost_params));
        type->AddField<FogParams>("fog_params", offsetof(SceneParamsDesc, fog_params));
        type->AddField<SkyboxParams>("skybox_params", offsetof(SceneParamsDesc, skybox_params));
        type->AddField<SkyboxProceduralParams>("skybox_procedural_params",
                                               offsetof(SceneParamsDesc, skybox_procedural_params));
        type->AddField<SSAOParams>("ssao_params", offsetof(SceneParamsDesc, ssao_params));
        type->AddField<ShadowParams>("shadow_params", offsetof(SceneParamsDesc, shadow_params));
        type->AddField<DebugParams>("debug_params", offsetof(SceneParamsDesc, debug_params));
    }
    if (Type* type = SceneRecordToFill<SceneParamsComponent>(registry)) {
        type->AddField<SceneParamsDesc>("scene_params_desc", offsetof(SceneParamsComponent, scene_params_desc));
        type->AddField<bool>("is_dirty", offsetof(SceneParamsComponent, is_dirty)).AddFlags(FieldFlags::NotSerialized);
        type->AddField<bool>("is_fog_disabled", offsetof(SceneParamsComponent, is_fog_disabled))
            .AddFlags(FieldFlags::NotSerialized);
    }
}

namespace SceneParamsRegistration {
VANT_QUEUE_TYPE_REGISTRATION(SceneParamsDesc, &RegisterSceneParamsTypes);
} // namespace SceneParamsRegistration

} // namespace Vant

#pragma GCC diagnostic pop
