#include "engine/vant/app/framework/RenderSettings.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/vant/app/framework/DisplayConfigVariables.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/StringUtils.h"
#include "vuz/vant/config/ScopedConfigCallbacks.h"

namespace Vant {
namespace {

constexpr const char* kRenderSettingsLocation = "engine/vant/app/framework/RenderingState";

struct NamedShadowPreset {
    const char* name;
    ShadowQualitySettings settings;
};
constexpr NamedShadowPreset kShadowQualityPresets[] = {
    {"low", {1.0f, 0.0f, 1024}},
    {"medium", {2.0f, 0.0f, 1536}},
    {"high", {3.0f, 0.0f, 2048}},
    {"ultra", {4.0f, 0.0f, 4096}},
};

struct UpscalePreset {
    const char* name;
    float mipBias;
    float sharpness;
    float bloomScale;
    float renderScale;
};
constexpr UpscalePreset kFsrPresets[] = {
    {"performance", -1.0f, 0.3f, 3.0f, 0.5f},
    {"balanced", -0.7f, 0.5f, 3.0f, 0.5882353f},
    {"quality", -0.5f, 0.7f, 3.0f, 0.6666667f},
    {"ultra_quality", -0.3f, 1.0f, 4.0f, 0.7692308f},
};

constexpr std::pair<const char*, float> kUpscaleScales[] = {
    {"50%", 0.5f}, {"75%", 0.75f}, {"125%", 1.25f}, {"150%", 1.5f}, {"175%", 1.75f}, {"200%", 2.0f},
};

constexpr std::pair<const char*, std::int32_t> kTextureFilteringLevels[] = {{"16", 16}, {"2", 2}, {"4", 4}, {"8", 8}};

template <class T> void SetIfDifferent(ConfigVariable<T>& variable, const T& value) {
    // The setter notifies only real changes; the test spares the copy of the text.
    if (!(variable.Get() == value))
        variable.Set(value);
}

} // namespace

RenderSettingsConfigVariables::RenderSettingsConfigVariables(ConfigVarRegistry* registry)
    : shadowQuality("r_shadow_quality", kConfigFlagApplication, UtfString("high"), registry),
      shadowQualityRay("r_shadow_quality_ray", kConfigFlagApplication, UtfString("high"), registry),
      fsr("r_fsr", kConfigFlagApplication, UtfString("none"), registry),
      upscale("r_upscale", kConfigFlagApplication, UtfString("100%"), registry),
      cas("r_cas", kConfigFlagApplication, UtfString("none"), registry),
      vrs("r_vrs", kConfigFlagApplication, UtfString("none"), registry),
      antiAliasing("r_anti_aliasing", kConfigFlagApplication, UtfString("none"), registry),
      debugRendering("r_debug_rendering", kConfigFlagDebug, UtfString("none"), registry),
      softShadows("r_soft_shadows", kConfigFlagApplication, UtfString("pcss"), registry),
      ambientOcclusion("r_ambient_occlusion", kConfigFlagApplication, UtfString("hbao"), registry),
      ambientOcclusionQualityRay("r_ambient_occlusion_quality_ray", kConfigFlagApplication, UtfString("low"), registry),
      texturesFiltering("r_textures_filtering", kConfigFlagApplication, UtfString("16"), registry),
      gamma("r_gamma", kConfigFlagApplication, 1.0f, registry), vsync("vsync", kConfigFlagApplication, false, registry),
      screenSize("r_screen_size", kConfigFlagApplication, 0.0f, registry),
      softShadowsRay("r_soft_shadows_ray", kConfigFlagApplication, false, registry),
      ambientOcclusionRay("r_ambient_occlusion_ray", kConfigFlagApplication, false, registry),
      shadowSlopeBias("shadow_slope_bias", kConfigFlagApplication, 3.0f, registry),
      shadowConstBias("shadow_const_bias", kConfigFlagApplication, 0.0f, registry),
      shadowTextureSize("shadow_texture_size", kConfigFlagApplication, 2048u, registry),
      taaJitter("r_taa_jitter", kConfigFlagDebug, 1.0f, registry),
      fsrMipBias("r_fsr_mip_bias", kConfigFlagDebug, 0.0f, registry),
      fsrRcasSharpness("r_fsr_rcas_sharpness", kConfigFlagDebug, 0.6f, registry),
      fsrBloomScale("r_fsr_bloom_scale", kConfigFlagDebug, 0.0f, registry),
      upsampling("r_upsampling", kConfigFlagDebug, UtfString("none"), registry),
      vrsTileSize("r_vrs_tile_size", kConfigFlagDebug, UtfString("0"), registry),
      vrsVarianceCutoff("r_vrs_variance_cutoff", kConfigFlagDebug, 0.0f, registry),
      vrsVarianceCutoffHigh("r_vrs_variance_cutoff_high", kConfigFlagDebug, 0.0f, registry),
      vrsVarianceCutoffMedium("r_vrs_variance_cutoff_medium", kConfigFlagDebug, 0.0f, registry),
      vrsVarianceCutoffLow("r_vrs_variance_cutoff_low", kConfigFlagDebug, 0.0f, registry) {}

RenderSettingsConfigVariables& GetRenderSettingsConfigVariables() {
    static RenderSettingsConfigVariables variables;
    return variables;
}

bool ParseRenderVideoMode(UtfStringView text, RenderSize& size) {
    Vector<UtfString> parts;
    StringUtils::Split(parts, text, ":x", false);
    if (parts.size() != 3)
        return false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!StringUtils::ParseUInt(parts[0], width) || !StringUtils::ParseUInt(parts[1], height))
        return false;
    size = {width, height};
    return true;
}

bool FindTextureFilteringLevel(UtfStringView value, std::int32_t& level) {
    for (const auto& entry : kTextureFilteringLevels) {
        if (value == UtfStringView(entry.first)) {
            level = entry.second;
            return true;
        }
    }
    return false;
}

const ShadowQualitySettings* FindShadowQualityPreset(UtfStringView name) {
    for (const NamedShadowPreset& preset : kShadowQualityPresets) {
        if (name == UtfStringView(preset.name))
            return &preset.settings;
    }
    return nullptr;
}

float ClampRenderGamma(float gamma) {
    // A value that is no number takes the neutral gamma rather than reaching the window.
    if (std::isnan(gamma))
        return 1.0f;
    return gamma < 0.1f ? 0.1f : (gamma > 2.0f ? 2.0f : gamma);
}

float ComputeScreenMargin(float screenSize) { return screenSize >= 0.0f && screenSize <= 0.1f ? screenSize : 0.0f; }

RenderSettings::RenderSettings(RenderSettingsConfigVariables& variables, ConfigVariable<UtfString>& renderSystem,
                               ConfigVariable<UtfString>& videoMode, ConfigVariable<UtfString>& raytracing,
                               ConfigVariable<UtfString>& renderResolution)
    : m_variables(variables), m_renderSystem(renderSystem), m_videoMode(videoMode), m_raytracing(raytracing),
      m_renderResolution(renderResolution) {}

RenderSettings::RenderSettings()
    : RenderSettings(GetRenderSettingsConfigVariables(), GetDisplayConfigVariables().renderSystem,
                     GetDisplayConfigVariables().videoMode, GetFrameworkConfigVariables().raytracing,
                     GetFrameworkConfigVariables().renderResolution) {}

RenderSize RenderSettings::ComputeRenderSize(std::uint32_t capabilities, const WindowSize& window) {
    RenderSize size{window.width, window.height};
    bool mismatch = false;
    if (window.borderless) {
        RenderSize mode{};
        if (ParseRenderVideoMode(m_videoMode.Get(), mode)) {
            size = mode;
            mismatch = std::fabs(static_cast<float>(window.width) - static_cast<float>(mode.width)) > FLT_EPSILON ||
                       std::fabs(static_cast<float>(window.height) - static_cast<float>(mode.height)) > FLT_EPSILON;
        } else {
            // A typed video mode must not end the game: render at the window's size.
            const UtfString line = "Error: invalid video_mode value: " + m_videoMode.Get();
            Log(line.c_str(), kRenderSettingsLocation);
        }
    }
    const float scale = ComputeRenderScale(capabilities, mismatch);
    size.width = static_cast<std::uint32_t>(scale * static_cast<float>(size.width));
    size.height = static_cast<std::uint32_t>(scale * static_cast<float>(size.height));
    m_renderResolution.Set(UtfString::Format("%ux%u", size.width, size.height));
    SetIfDifferent(m_variables.taaJitter, size.height > 1440 ? 2.0f : (size.height > 720 ? 1.5f : 1.0f));
    return size;
}

float RenderSettings::ComputeRenderScale(std::uint32_t capabilities, bool mismatch) {
    RenderSettingsConfigVariables& v = m_variables;
    SetIfDifferent(v.fsrMipBias, 0.0f);
    SetIfDifferent(v.fsrRcasSharpness, 0.0f);
    SetIfDifferent(v.fsrBloomScale, 0.0f);
    const UtfString fsr = v.fsr.Get();
    if (fsr != "none") {
        float scale = 1.0f;
        for (const UpscalePreset& preset : kFsrPresets) {
            if (fsr == preset.name) {
                SetIfDifferent(v.fsrMipBias, preset.mipBias);
                SetIfDifferent(v.fsrRcasSharpness, preset.sharpness);
                SetIfDifferent(v.fsrBloomScale, preset.bloomScale);
                scale = preset.renderScale;
                break;
            }
        }
        SetIfDifferent(v.upsampling,
                       UtfString((capabilities & kRenderCapabilityFp16Upsampling) != 0 ? "fsr_fp16" : "fsr"));
        return scale;
    }
    const UtfString upscale = v.upscale.Get();
    float scale = 1.0f;
    for (const auto& entry : kUpscaleScales) {
        if (upscale == entry.first)
            scale = entry.second;
    }
    if (v.cas.Get() == "cas")
        SetIfDifferent(v.upsampling, UtfString("cas"));
    else if (upscale != "100%" || mismatch)
        SetIfDifferent(v.upsampling, UtfString("upsample"));
    else
        SetIfDifferent(v.upsampling, UtfString("none"));
    return scale;
}

void RenderSettings::ApplyVariableRateShading(std::uint32_t shadingRateTileSize, const RenderSize& renderSize) {
    RenderSettingsConfigVariables& v = m_variables;
    if (v.fsr.Get() != "none")
        SetIfDifferent(v.vrs, UtfString("none"));
    if (v.vrs.Get() == "vrs") {
        const bool known = shadingRateTileSize == 8 || shadingRateTileSize == 16 || shadingRateTileSize == 32;
        SetIfDifferent(v.vrsTileSize, known ? UtfString::Format("%u", shadingRateTileSize) : UtfString("0"));
        const float cutoff = renderSize.height > 1440   ? v.vrsVarianceCutoffHigh.Get()
                             : renderSize.height > 1080 ? v.vrsVarianceCutoffMedium.Get()
                                                        : v.vrsVarianceCutoffLow.Get();
        SetIfDifferent(v.vrsVarianceCutoff, cutoff);
    } else {
        SetIfDifferent(v.vrsTileSize, UtfString("0"));
    }
}

bool RenderSettings::UpdateRaytracingMode(bool capable) {
    const bool on = capable && (m_variables.softShadows.Get() == "ray" || m_variables.ambientOcclusion.Get() == "ray");
    SetIfDifferent(m_raytracing, UtfString(on ? "ray" : "none"));
    return on;
}

bool RenderSettings::ResolveShadowQuality(UtfStringView value, ShadowQualitySettings& out) {
    RenderSettingsConfigVariables& v = m_variables;
    if (value == UtfStringView("custom")) {
        out = {v.shadowSlopeBias.Get(), v.shadowConstBias.Get(), v.shadowTextureSize.Get()};
        return true;
    }
    const ShadowQualitySettings* preset = FindShadowQualityPreset(value);
    if (!preset) {
        const UtfString line = "Error: invalid r_shadow_quality value: " + UtfString(value);
        Log(line.c_str(), kRenderSettingsLocation);
        return false;
    }
    out = *preset;
    SetIfDifferent(v.shadowTextureSize, preset->textureSize);
    return true;
}

void RenderSettings::LinkRaytracingSettings(bool capable, ScopedConfigCallbacks& callbacks) {
    RenderSettingsConfigVariables& v = m_variables;
    // A ray switch turns its effect to "ray" on a capable system; otherwise an effect left at "ray"
    // goes back to its default.
    auto linkSwitch = [&callbacks, capable](ConfigVariable<bool>& rayFlag, ConfigVariable<UtfString>& effect) {
        auto onFlag = [capable, &effect](const bool& on) {
            if (on && capable) {
                SetIfDifferent(effect, UtfString("ray"));
            } else if (effect.Get() == "ray") {
                effect.Set(effect.GetDefault());
            }
        };
        onFlag(rayFlag.Get());
        callbacks.Add(&rayFlag, rayFlag.RegisterCallback(onFlag));
        auto onEffect = [&rayFlag](const UtfString& value) { SetIfDifferent(rayFlag, value == "ray"); };
        onEffect(effect.Get());
        callbacks.Add(&effect, effect.RegisterCallback(onEffect));
    };
    auto onRenderSystem = [this, capable](const UtfString&) {
        RenderSettingsConfigVariables& vars = m_variables;
        SetIfDifferent(vars.softShadowsRay, capable && (vars.softShadowsRay.Get() || vars.softShadows.Get() == "ray"));
        SetIfDifferent(vars.ambientOcclusionRay,
                       capable && (vars.ambientOcclusionRay.Get() || vars.ambientOcclusion.Get() == "ray"));
    };
    onRenderSystem(m_renderSystem.Get());
    callbacks.Add(&m_renderSystem, m_renderSystem.RegisterCallback(onRenderSystem));
    linkSwitch(v.softShadowsRay, v.softShadows);
    linkSwitch(v.ambientOcclusionRay, v.ambientOcclusion);
}

} // namespace Vant
