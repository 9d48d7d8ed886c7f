#include "vuz/vant/base/GraphicsOptionTables.h"

namespace Vant {

namespace {

using L = const std::string_view;

constexpr L kQualityValues[] = {"low", "medium", "high", "ultra"};
constexpr L kQualityLabels[] = {"gui/menu/settings/low", "gui/menu/settings/medium", "gui/menu/settings/high",
                                "gui/menu/settings/ultra"};
// Ray-traced quality: one step up in the labels ("low" is shown as medium).
constexpr L kRayQualityValues[] = {"low", "medium", "high"};
constexpr L kRayQualityLabels[] = {"gui/menu/settings/medium", "gui/menu/settings/high", "gui/menu/settings/ultra"};
constexpr L kOffOnLabels[] = {"gui/menu/settings/off", "gui/menu/settings/on"};
constexpr L kAmbientOcclusionValues[] = {"none", "hbao"};
constexpr L kAntiAliasingValues[] = {"none", "fxaa", "txaa"};
constexpr L kAntiAliasingLabels[] = {"gui/menu/settings/off", "gui/menu/settings/fxaa", "gui/menu/settings/txaa"};
constexpr L kCasValues[] = {"none", "cas"};
constexpr L kSoftShadowValues[] = {"none", "pcss"};
constexpr L kVrsValues[] = {"none", "vrs"};
constexpr L kFsrValues[] = {"none", "performance", "balanced", "quality", "ultra_quality"};
constexpr L kFsrLabels[] = {"gui/menu/settings/off", "gui/menu/settings/performance", "gui/menu/settings/balanced",
                            "gui/menu/settings/quality", "gui/menu/settings/ultra_quality"};
// Shown as they are: one list serves as values and labels.
constexpr L kUpscale[] = {"50%", "75%", "100%", "125%", "150%", "175%", "200%"};
constexpr L kFilteringValues[] = {"2", "4", "8", "16"};
constexpr L kFilteringLabels[] = {"x2", "x4", "x8", "x16"};
constexpr L kRaySwitchValues[] = {"1", "0"};
constexpr L kRaySwitchLabels[] = {"gui/menu/settings/on", "gui/menu/settings/off"};

constexpr GraphicsOptionTable kTables[] = {
    {"r_shadow_quality", kQualityValues, kQualityLabels},
    {"r_shadow_quality_ray", kRayQualityValues, kRayQualityLabels},
    {"r_ambient_occlusion_quality_ray", kRayQualityValues, kRayQualityLabels},
    {"r_ambient_occlusion", kAmbientOcclusionValues, kOffOnLabels},
    {"r_anti_aliasing", kAntiAliasingValues, kAntiAliasingLabels},
    {"r_cas", kCasValues, kOffOnLabels},
    {"r_soft_shadows", kSoftShadowValues, kOffOnLabels},
    {"r_vrs", kVrsValues, kOffOnLabels},
    {"r_fsr", kFsrValues, kFsrLabels},
    {"r_upscale", kUpscale, kUpscale},
    {"r_textures_filtering", kFilteringValues, kFilteringLabels},
    {"r_ambient_occlusion_ray", kRaySwitchValues, kRaySwitchLabels},
    {"r_soft_shadows_ray", kRaySwitchValues, kRaySwitchLabels},
};

} // namespace

std::span<const GraphicsOptionTable> GetGraphicsOptionTables() { return kTables; }

const GraphicsOptionTable* FindGraphicsOptionTable(std::string_view setting) {
    for (const auto& table : kTables)
        if (table.setting == setting)
            return &table;
    return nullptr;
}

} // namespace Vant
