#pragma once

#include <cstdint>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

class ConfigVarRegistry;
class ScopedConfigCallbacks;

// The render settings that the rendering state applies at run time, registered together on first
// use. "video_mode", "render_system", "full_screen", "r_raytracing" and "r_render_resolution" are
// the framework's own.
struct RenderSettingsConfigVariables {
    // In the given registry, or the process-wide one when null.
    explicit RenderSettingsConfigVariables(ConfigVarRegistry* registry = nullptr);
    RenderSettingsConfigVariables(const RenderSettingsConfigVariables&) = delete;
    RenderSettingsConfigVariables& operator=(const RenderSettingsConfigVariables&) = delete;

    ConfigVariable<UtfString> shadowQuality;
    ConfigVariable<UtfString> shadowQualityRay;
    ConfigVariable<UtfString> fsr;
    ConfigVariable<UtfString> upscale;
    ConfigVariable<UtfString> cas;
    ConfigVariable<UtfString> vrs;
    ConfigVariable<UtfString> antiAliasing;
    ConfigVariable<UtfString> debugRendering;
    ConfigVariable<UtfString> softShadows;
    ConfigVariable<UtfString> ambientOcclusion;
    ConfigVariable<UtfString> ambientOcclusionQualityRay;
    ConfigVariable<UtfString> texturesFiltering;
    ConfigVariable<float> gamma;
    ConfigVariable<bool> vsync;
    ConfigVariable<float> screenSize;
    ConfigVariable<bool> softShadowsRay;
    ConfigVariable<bool> ambientOcclusionRay;
    ConfigVariable<float> shadowSlopeBias;
    ConfigVariable<float> shadowConstBias;
    ConfigVariable<std::uint32_t> shadowTextureSize;
    ConfigVariable<float> taaJitter;
    ConfigVariable<float> fsrMipBias;
    ConfigVariable<float> fsrRcasSharpness;
    ConfigVariable<float> fsrBloomScale;
    ConfigVariable<UtfString> upsampling;
    ConfigVariable<UtfString> vrsTileSize;
    ConfigVariable<float> vrsVarianceCutoff;
    ConfigVariable<float> vrsVarianceCutoffHigh;
    ConfigVariable<float> vrsVarianceCutoffMedium;
    ConfigVariable<float> vrsVarianceCutoffLow;
};

RenderSettingsConfigVariables& GetRenderSettingsConfigVariables();

// Render system capability bits read here.
constexpr std::uint32_t kRenderCapabilityRaytracing = 1u << 2;
constexpr std::uint32_t kRenderCapabilityFp16Upsampling = 0x20;

struct ShadowQualitySettings {
    float slopeBias;
    float constBias;
    std::uint32_t textureSize;
};

struct RenderSize {
    std::uint32_t width;
    std::uint32_t height;
};

// "<width>x<height>:<depth>"; exactly three parts, the depth unused.
bool ParseRenderVideoMode(UtfStringView text, RenderSize& size);
// The maximum anisotropy of an `r_textures_filtering` value; false for a value not in the table.
bool FindTextureFilteringLevel(UtfStringView value, std::int32_t& level);
// The preset of a shadow quality name; null for "custom" and unknown names.
const ShadowQualitySettings* FindShadowQualityPreset(UtfStringView name);
float ClampRenderGamma(float gamma);
// The margin of every viewport for an `r_screen_size` value: the value in [0, 0.1], else 0.
float ComputeScreenMargin(float screenSize);

// The computations the rendering state runs when it builds a compositor graph, and the shadow
// quality it applies when the setting changes. Settings are written through their setters, which
// notify only on real changes.
class RenderSettings {
public:
    // All outlive the object.
    RenderSettings(RenderSettingsConfigVariables& variables, ConfigVariable<UtfString>& renderSystem,
                   ConfigVariable<UtfString>& videoMode, ConfigVariable<UtfString>& raytracing,
                   ConfigVariable<UtfString>& renderResolution);
    // The process-wide settings.
    RenderSettings();

    struct WindowSize {
        std::uint32_t width;
        std::uint32_t height;
        bool borderless;
    };

    // Render size for the window: a borderless window renders at `video_mode`'s size; the scale of
    // the upscaling settings applies. Also sets `r_render_resolution` and `r_taa_jitter`.
    RenderSize ComputeRenderSize(std::uint32_t capabilities, const WindowSize& window);
    float ComputeRenderScale(std::uint32_t capabilities, bool mismatch);
    void ApplyVariableRateShading(std::uint32_t shadingRateTileSize, const RenderSize& renderSize);
    // Whether ray-traced effects are on; sets `r_raytracing`.
    bool UpdateRaytracingMode(bool capable);
    // The values for a shadow quality: "custom" takes the three shadow settings, a preset also sets
    // `shadow_texture_size`; anything else is logged and false.
    bool ResolveShadowQuality(UtfStringView value, ShadowQualitySettings& out);

    // Ties the ray-traced switches to the effect settings for a render system that is capable or
    // not; each callback runs once now. The callbacks go when `callbacks` is emptied.
    void LinkRaytracingSettings(bool capable, ScopedConfigCallbacks& callbacks);

private:
    RenderSettingsConfigVariables& m_variables;
    ConfigVariable<UtfString>& m_renderSystem;
    ConfigVariable<UtfString>& m_videoMode;
    ConfigVariable<UtfString>& m_raytracing;
    ConfigVariable<UtfString>& m_renderResolution;
};

} // namespace Vant
