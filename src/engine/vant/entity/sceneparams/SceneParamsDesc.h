#pragma once

#include <cstdint>

#include "engine/vant/entity/graphics/FogParams.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/math/Vector4.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

class TypeRegistry;

struct ToneMappingParams : SelfAwareType {
    VANT_SELF_AWARE_TYPE(ToneMappingParams)

    // The renderer's curve; carried and copied, never read here.
    float curve[4] = {1.0f, 1.0f, 1.0f, 0.8f};
    bool enabled = true;
};

struct BloomParams : SelfAwareType {
    VANT_SELF_AWARE_TYPE(BloomParams)

    float min_exposure = 0.0f;
    float max_exposure = 0.5f;
    float scale = 1.0f;
    float threshold = 0.25f;
};

// Colour changes after tone mapping; the time warp writes them every logic step.
struct PostParams : SelfAwareType {
    VANT_SELF_AWARE_TYPE(PostParams)

    float desaturation = 0.0f;
    float brightness = 0.0f;
    float contrast = 1.0f;
    float red_tone = 0.0f;
};

struct SkyboxParams : SelfAwareType {
    VANT_SELF_AWARE_TYPE(SkyboxParams)

    SkyboxParams();

    UtfString environment;
    UtfString diffuse;
    UtfString specular;
    float diffuse_intensity = 1.0f;
    float specular_intensity = 1.0f;
    float sun_roll = 0.0f;
    float sun_yaw = 0.0f;
};

struct SkyboxProceduralParams : SelfAwareType {
    VANT_SELF_AWARE_TYPE(SkyboxProceduralParams)

    float time = 0.0f;
    float clouds = 0.0f;
    float sun_size = 1.0f;
    float sun_convergence = 0.5f;
    float atmosphere_thickness = 1.0f;
    Math::Vector4 sky_tint_color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct SSAOParams : SelfAwareType {
    VANT_SELF_AWARE_TYPE(SSAOParams)

    float angle_bias = 0.2f;
    float sample_length = 0.08f;
    float factor = 5.0f;
    float intensity = 0.7f;
};

struct ShadowParams : SelfAwareType {
    VANT_SELF_AWARE_TYPE(ShadowParams)

    float intensity = 0.7f;
    float penumbra = 0.1f;
    float near = 0.6f;
};

// What the debug view shows instead of the lit scene.
enum SceneDebugMode : std::int32_t {
    SceneDebugMode_None = 0,
    SceneDebugMode_Albedo = 1,
    SceneDebugMode_Roughness = 2,
    SceneDebugMode_Metalness = 3,
    SceneDebugMode_Occlusion = 4,
    SceneDebugMode_Normal = 5,
    SceneDebugMode_Directional = 6,
    SceneDebugMode_SpecularEnv = 7,
    SceneDebugMode_DiffuseEnv = 8,
};

struct DebugParams : SelfAwareType {
    VANT_SELF_AWARE_TYPE(DebugParams)

    std::int32_t debug_mode = SceneDebugMode_None;
};

// The whole look of a rendered scene. A move takes the sky box texture names and leaves the
// source's empty; every number is copied.
struct SceneParamsDesc {
    ToneMappingParams tone_mapping_params;
    BloomParams bloom_params;
    PostParams poost_params;
    FogParams fog_params;
    SkyboxParams skybox_params;
    SkyboxProceduralParams skybox_procedural_params;
    SSAOParams ssao_params;
    ShadowParams shadow_params;
    DebugParams debug_params;
};

// Files the nine records and the description with their reflected fields. Queued at static
// initialisation.
void RegisterSceneParamsTypes(TypeRegistry& registry);

} // namespace Vant
