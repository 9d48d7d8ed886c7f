#pragma once

#include "marrowlance/entity/resource/volume/ResourceVolumeHelpers.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {
class GuiGroup;
}

namespace Marrowlance {

// What the popup over a resource volume shows.
struct ResourcePopupContent {
    // The resource definition's "localization_id" and "bigger_icon".
    Vant::UtfString name;
    Vant::UtfString icon;
    float amount = 0.0f;
    bool infinite = false;
};

// The popup's GUI definition.
inline constexpr const char* kResourcePopupDefinition = "gui/hud/resource_popup";

// Sets the popup's items below its root group (paths "resource_popup.<item>") and stretches its
// background to the name: the fill between "bg_left" and "bg_right" is as long as the laid-out
// name needs. Only values that change are written. Returns the fill length.
float FillResourcePopup(Vant::GuiGroup& popup, const ResourcePopupContent& content);

} // namespace Marrowlance
