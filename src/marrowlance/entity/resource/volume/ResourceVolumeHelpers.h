#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"

namespace Vant {
class DebugRenderableInjector;
namespace Math {
struct Aabb;
struct Vector2;
} // namespace Math
} // namespace Vant

namespace Marrowlance {

// The amounts that part resource volumes into size classes (`resources_range_*`).
struct ResourceRangeSettings {
    float small = 75.0f; // no class starts here; kept for the data that reads it
    float medium = 200.0f;
    float large = 350.0f;
    float veryLarge = 600.0f;
};

// The process's values of the four settings.
ResourceRangeSettings GetResourceRangeSettings();

// 0 below `medium`, 1 below `large`, 2 below `veryLarge`, else 3; an amount on a limit is of the
// higher class.
std::int32_t GetResourceSizeClass(float amount, const ResourceRangeSettings& ranges);

// What the seen-volume check does with a volume not yet flagged.
struct SeenVolumeOutcome {
    bool flagged = false;
    bool recorded = false;
};

// A volume of a local resource is flagged without being recorded. Any other is recorded and flagged
// once its projection (`screen`, null when the position does not project) lies strictly inside the
// central area 0.1..0.9 on both axes; otherwise it stays for the next update.
SeenVolumeOutcome CheckSeenVolume(bool localResource, const Vant::Math::Vector2* screen);

// The popup's amount text: "VARIABLE_infinity" for an infinite volume, else the amount rounded to a
// whole number.
Vant::UtfString FormatResourcePopupAmount(bool infinite, float amount);
// The icon shown for a resource without one.
inline constexpr const char* kResourcePopupMissingIcon = "gui/hud/resource_icons/missing_item_bigger";
// The popup's icon: the resource's "bigger_icon" when that material exists, else the missing-item icon.
Vant::UtfString ChooseResourcePopupIcon(Vant::UtfStringView biggerIcon, bool materialExists);
// Whether a popup float is to be written again: it differs by more than the float epsilon.
bool IsResourcePopupValueChanged(float current, float next);

// The debug outline of a volume: an unrotated box on the bounds' centre with half sizes four times
// the bounds' half extents, filled with the colour at a quarter of its alpha and outlined in it;
// white for a resource volume, yellow for a resource placement. An empty box queues nothing.
void QueueResourceVolumeOutline(Vant::DebugRenderableInjector& injector, const Vant::Math::Aabb& bounds,
                                bool placement);

} // namespace Marrowlance
