#include <gtest/gtest.h>

#include <string>

#include "engine/vant/app/framework/RenderSettings.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ScopedConfigCallbacks.h"

namespace RenderSettingsTest {

// The settings in a registry of the test's own.
class RenderSettingsFixture : public testing::Test {
protected:
    Vant::ConfigVarRegistry registry;
    Vant::RenderSettingsConfigVariables vars{&registry};
    Vant::ConfigVariable<Vant::UtfString> renderSystem{"render_system", Vant::kConfigFlagApplication,
                                                       Vant::UtfString("dx12"), &registry};
    Vant::ConfigVariable<Vant::UtfString> videoMode{"video_mode", Vant::kConfigFlagApplication,
                                                    Vant::UtfString("1280x720:32"), &registry};
    Vant::ConfigVariable<Vant::UtfString> raytracing{"r_raytracing", Vant::kConfigFlagDebug, Vant::UtfString("none"),
                                                     &registry};
    Vant::ConfigVariable<Vant::UtfString> resolution{"r_render_resolution", Vant::kConfigFlagDebug, Vant::UtfString(),
                                                     &registry};
    Vant::RenderSettings settings{vars, renderSystem, videoMode, raytracing, resolution};
};

TEST(RenderSettingsTables, VideoModeParsesOnlyWithThreeParts) {
    struct Case {
        const char* text;
        bool parses;
        std::uint32_t width;
        std::uint32_t height;
    };
    const Case cases[] = {
        {"1280x720:32", true, 1280, 720}, {"1920x1080:0", true, 1920, 1080}, {"1920x1080", false, 0, 0},
        {"1920x1080:32:1", false, 0, 0},  {"wide x tall:32", false, 0, 0},   {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        Vant::RenderSize size{0, 0};
        EXPECT_EQ(Vant::ParseRenderVideoMode(c.text, size), c.parses) << c.text;
        EXPECT_EQ(size.width, c.width) << c.text;
        EXPECT_EQ(size.height, c.height) << c.text;
    }
}

TEST(RenderSettingsTables, GammaMarginAndFilteringClamps) {
    const std::pair<float, float> gammas[] = {{5.0f, 2.0f}, {0.0f, 0.1f}, {-1.0f, 0.1f}, {1.3f, 1.3f}, {2.0f, 2.0f}};
    for (const auto& [in, out] : gammas)
        EXPECT_FLOAT_EQ(Vant::ClampRenderGamma(in), out) << in;
    const std::pair<float, float> margins[] = {
        {0.15f, 0.0f}, {0.1f, 0.1f}, {0.05f, 0.05f}, {-0.01f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& [in, out] : margins)
        EXPECT_FLOAT_EQ(Vant::ComputeScreenMargin(in), out) << in;
    std::int32_t level = -1;
    EXPECT_TRUE(Vant::FindTextureFilteringLevel("8", level));
    EXPECT_EQ(level, 8);
    level = -1;
    EXPECT_FALSE(Vant::FindTextureFilteringLevel("32", level));
    EXPECT_EQ(level, -1);
}

TEST_F(RenderSettingsFixture, ShadowQualityPresetsCustomAndInvalid) {
    Vant::ShadowQualitySettings out{};
    const struct {
        const char* value;
        float slopeBias;
        std::uint32_t textureSize;
    } presets[] = {{"low", 1.0f, 1024u}, {"medium", 2.0f, 1536u}, {"high", 3.0f, 2048u}, {"ultra", 4.0f, 4096u}};
    for (const auto& preset : presets) {
        SCOPED_TRACE(preset.value);
        EXPECT_TRUE(settings.ResolveShadowQuality(preset.value, out));
        EXPECT_FLOAT_EQ(out.slopeBias, preset.slopeBias);
        EXPECT_FLOAT_EQ(out.constBias, 0.0f);
        EXPECT_EQ(out.textureSize, preset.textureSize);
        EXPECT_EQ(vars.shadowTextureSize.Get(), preset.textureSize) << "a preset sets the texture size setting";
    }

    vars.shadowTextureSize.Set(777u);
    vars.shadowSlopeBias.Set(0.5f);
    vars.shadowConstBias.Set(0.25f);
    EXPECT_TRUE(settings.ResolveShadowQuality("custom", out));
    EXPECT_FLOAT_EQ(out.slopeBias, 0.5f);
    EXPECT_FLOAT_EQ(out.constBias, 0.25f);
    EXPECT_EQ(out.textureSize, 777u);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(settings.ResolveShadowQuality("extreme", out));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Error: invalid r_shadow_quality value: extreme"), std::string::npos) << log;
    EXPECT_EQ(vars.shadowTextureSize.Get(), 777u);
}

TEST_F(RenderSettingsFixture, RenderScaleAndUpsamplingFollowTheUpscalingSettings) {
    struct Case {
        const char* fsr;
        const char* upscale;
        const char* cas;
        std::uint32_t capabilities;
        bool mismatch;
        float scale;
        const char* upsampling;
        float mipBias;
    };
    const Case cases[] = {
        {"none", "100%", "none", 0, false, 1.0f, "none", 0.0f},
        {"none", "100%", "none", 0, true, 1.0f, "upsample", 0.0f},
        {"none", "75%", "none", 0, false, 0.75f, "upsample", 0.0f},
        {"none", "200%", "cas", 0, false, 2.0f, "cas", 0.0f},
        {"none", "33%", "none", 0, false, 1.0f, "upsample", 0.0f},
        {"quality", "50%", "none", 0x20, false, 0.6666667f, "fsr_fp16", -0.5f},
        {"performance", "100%", "none", 0, false, 0.5f, "fsr", -1.0f},
        {"sharpest", "100%", "none", 0, false, 1.0f, "fsr", 0.0f},
    };
    for (const Case& c : cases) {
        vars.fsr.Set(Vant::UtfString(c.fsr));
        vars.upscale.Set(Vant::UtfString(c.upscale));
        vars.cas.Set(Vant::UtfString(c.cas));
        EXPECT_FLOAT_EQ(settings.ComputeRenderScale(c.capabilities, c.mismatch), c.scale) << c.fsr << c.upscale;
        EXPECT_EQ(vars.upsampling.Get(), c.upsampling) << c.fsr << c.upscale;
        EXPECT_FLOAT_EQ(vars.fsrMipBias.Get(), c.mipBias) << c.fsr;
    }
}

TEST_F(RenderSettingsFixture, RenderSizeBorderlessMismatchAndJitterBands) {
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        bool borderless;
        const char* videoMode;
        const char* upscale;
        std::uint32_t renderWidth;
        std::uint32_t renderHeight;
        float jitter;
        const char* upsampling;
    };
    const Case cases[] = {
        {1280, 720, false, "1920x1080:32", "100%", 1280, 720, 1.0f, "none"},
        {2560, 1440, true, "1920x1080:32", "100%", 1920, 1080, 1.5f, "upsample"},
        {2560, 1440, false, "1920x1080:32", "100%", 2560, 1440, 1.5f, "none"},
        {2560, 1441, false, "1920x1080:32", "100%", 2560, 1441, 2.0f, "none"},
        {1280, 721, false, "1920x1080:32", "100%", 1280, 721, 1.5f, "none"},
        {1920, 1080, true, "1920x1080:32", "50%", 960, 540, 1.0f, "upsample"},
        // A video mode that does not parse keeps the window's size.
        {1600, 900, true, "1920x1080", "100%", 1600, 900, 1.5f, "none"},
    };
    for (const Case& c : cases) {
        videoMode.Set(Vant::UtfString(c.videoMode));
        vars.upscale.Set(Vant::UtfString(c.upscale));
        testing::internal::CaptureStdout();
        const Vant::RenderSize size = settings.ComputeRenderSize(0, {c.width, c.height, c.borderless});
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(size.width, c.renderWidth) << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.renderHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(vars.taaJitter.Get(), c.jitter) << c.height;
        EXPECT_EQ(vars.upsampling.Get(), c.upsampling) << c.width << "x" << c.height;
        EXPECT_EQ(std::string(resolution.Get().c_str()),
                  std::to_string(c.renderWidth) + "x" + std::to_string(c.renderHeight));
    }
}

TEST_F(RenderSettingsFixture, VariableRateShadingTileSizeAndCutoffBands) {
    vars.vrsVarianceCutoffHigh.Set(0.3f);
    vars.vrsVarianceCutoffMedium.Set(0.2f);
    vars.vrsVarianceCutoffLow.Set(0.1f);
    struct Case {
        std::uint32_t tile;
        std::uint32_t height;
        const char* tileText;
        float cutoff;
    };
    const Case cases[] = {{8, 1441, "8", 0.3f},
                          {16, 1440, "16", 0.2f},
                          {32, 1081, "32", 0.2f},
                          {4, 1080, "0", 0.1f},
                          {64, 720, "0", 0.1f}};
    for (const Case& c : cases) {
        vars.vrs.Set(Vant::UtfString("vrs"));
        settings.ApplyVariableRateShading(c.tile, {1920, c.height});
        EXPECT_EQ(vars.vrsTileSize.Get(), c.tileText) << c.tile;
        EXPECT_FLOAT_EQ(vars.vrsVarianceCutoff.Get(), c.cutoff) << c.height;
    }
    // Upscaling switches variable-rate shading off.
    vars.fsr.Set(Vant::UtfString("quality"));
    settings.ApplyVariableRateShading(16, {1920, 1080});
    EXPECT_EQ(vars.vrs.Get(), "none");
    EXPECT_EQ(vars.vrsTileSize.Get(), "0");
}

TEST_F(RenderSettingsFixture, RaytracingModeNeedsCapabilityAndARayEffect) {
    EXPECT_FALSE(settings.UpdateRaytracingMode(true));
    EXPECT_EQ(raytracing.Get(), "none");
    vars.ambientOcclusion.Set(Vant::UtfString("ray"));
    EXPECT_FALSE(settings.UpdateRaytracingMode(false));
    EXPECT_TRUE(settings.UpdateRaytracingMode(true));
    EXPECT_EQ(raytracing.Get(), "ray");
}

TEST_F(RenderSettingsFixture, RayEffectFallsBackToItsDefaultWithoutTheCapability) {
    Vant::ScopedConfigCallbacks callbacks;
    settings.LinkRaytracingSettings(false, callbacks);
    vars.softShadows.Set(Vant::UtfString("ray"));
    EXPECT_EQ(vars.softShadows.Get(), "pcss");
    EXPECT_FALSE(vars.softShadowsRay.Get());
    vars.ambientOcclusion.Set(Vant::UtfString("ray"));
    EXPECT_EQ(vars.ambientOcclusion.Get(), "hbao");
    EXPECT_FALSE(vars.ambientOcclusionRay.Get());
    // The switch alone never turns the effect to "ray".
    vars.ambientOcclusionRay.Set(true);
    EXPECT_EQ(vars.ambientOcclusion.Get(), "hbao");
    callbacks.UnregisterAll();
}

TEST_F(RenderSettingsFixture, RaySwitchesAndEffectsFollowEachOtherWhenCapable) {
    vars.ambientOcclusion.Set(Vant::UtfString("ray"));
    Vant::ScopedConfigCallbacks callbacks;
    // Linking runs each callback once: the effect already at "ray" turns its switch on.
    settings.LinkRaytracingSettings(true, callbacks);
    EXPECT_TRUE(vars.ambientOcclusionRay.Get());
    vars.softShadowsRay.Set(true);
    EXPECT_EQ(vars.softShadows.Get(), "ray");
    vars.softShadows.Set(Vant::UtfString("pcf"));
    EXPECT_FALSE(vars.softShadowsRay.Get());
    vars.ambientOcclusionRay.Set(false);
    EXPECT_EQ(vars.ambientOcclusion.Get(), "hbao");
    callbacks.UnregisterAll();
    vars.softShadowsRay.Set(true);
    EXPECT_EQ(vars.softShadows.Get(), "pcf");
}

} // namespace RenderSettingsTest
