#include "marrowlance/entity/resource/volume/ResourceVolumeHelpers.h"

#include <cmath>

#include "engine/vant/debug/DebugRenderableInjector.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/math/Vector2.h"

namespace Marrowlance {

namespace {

constexpr float kSeenAreaLow = 0.1f;
constexpr float kSeenAreaHigh = 0.9f;
constexpr float kPopupValueEpsilon = 1.1920929e-7f;

struct ResourceRangeVariables {
    Vant::ConfigVariable<float> small{"resources_range_small", Vant::kConfigFlagDebug, 75.0f};
    Vant::ConfigVariable<float> medium{"resources_range_medium", Vant::kConfigFlagDebug, 200.0f};
    Vant::ConfigVariable<float> large{"resources_range_large", Vant::kConfigFlagDebug, 350.0f};
    Vant::ConfigVariable<float> veryLarge{"resources_range_very_large", Vant::kConfigFlagDebug, 600.0f};
};

ResourceRangeVariables& GetResourceRangeVariables() {
    static ResourceRangeVariables variables;
    return variables;
}

bool IsInsideSeenArea(float value) { return value > kSeenAreaLow && value < kSeenAreaHigh; }

} // namespace

ResourceRangeSettings GetResourceRangeSettings() {
    ResourceRangeVariables& variables = GetResourceRangeVariables();
    ResourceRangeSettings settings;
    settings.small = variables.small.Get();
    settings.medium = variables.medium.Get();
    settings.large = variables.large.Get();
    settings.veryLarge = variables.veryLarge.Get();
    return settings;
}

std::int32_t GetResourceSizeClass(float amount, const ResourceRangeSettings& ranges) {
    if (amount < ranges.medium)
        return 0;
    if (amount < ranges.large)
        return 1;
    if (amount < ranges.veryLarge)
        return 2;
    return 3;
}

SeenVolumeOutcome CheckSeenVolume(bool localResource, const Vant::Math::Vector2* screen) {
    SeenVolumeOutcome outcome;
    if (localResource) {
        outcome.flagged = true;
        return outcome;
    }
    if (screen && IsInsideSeenArea(screen->x) && IsInsideSeenArea(screen->y)) {
        outcome.flagged = true;
        outcome.recorded = true;
    }
    return outcome;
}

Vant::UtfString FormatResourcePopupAmount(bool infinite, float amount) {
    if (infinite)
        return Vant::UtfString("VARIABLE_infinity");
    return Vant::UtfString::Format("%.0f", static_cast<double>(amount));
}

Vant::UtfString ChooseResourcePopupIcon(Vant::UtfStringView biggerIcon, bool materialExists) {
    if (materialExists && !biggerIcon.empty())
        return Vant::UtfString(biggerIcon);
    return Vant::UtfString(kResourcePopupMissingIcon);
}

bool IsResourcePopupValueChanged(float current, float next) {
    // A NaN on either side never compares within the epsilon: it is written.
    return !(std::fabs(next - current) <= kPopupValueEpsilon);
}

void QueueResourceVolumeOutline(Vant::DebugRenderableInjector& injector, const Vant::Math::Aabb& bounds,
                                bool placement) {
    // An entity whose bounds were never computed has nothing to outline.
    if (bounds.IsEmpty())
        return;
    const Vant::Color line = placement ? Vant::Color{1.0f, 1.0f, 0.0f, 1.0f} : Vant::Color{1.0f, 1.0f, 1.0f, 1.0f};
    const Vant::Color fill{line.r, line.g, line.b, line.a * 0.25f};
    const Vant::Math::Vector3 half{bounds.halfExtents.x * 4.0f, bounds.halfExtents.y * 4.0f,
                                   bounds.halfExtents.z * 4.0f};
    injector.AddBox(bounds.center, Vant::Math::Quaternion{1.0f, 0.0f, 0.0f, 0.0f}, half, fill, line, 0u);
}

} // namespace Marrowlance
