#pragma once

#include <cstdint>

#include "marrowlance/entity/hud/Dialog.h"
#include "vuz/vant/compat/List.h"
#include "vuz/vant/compat/Map.h"

namespace Marrowlance {

// The dialogs waiting to be shown, by priority, and the one being shown.
struct HudDialogsDataComponent {
    HudDialogsDataComponent();
    HudDialogsDataComponent(const HudDialogsDataComponent& other);
    HudDialogsDataComponent(HudDialogsDataComponent&& other);
    HudDialogsDataComponent& operator=(const HudDialogsDataComponent& other);
    ~HudDialogsDataComponent();

    Vant::Map<std::int32_t, Vant::List<Dialog>> dialogs_map;
    Dialog current_dialog;
    bool need_overrwrite = false;
    bool showing_dialog = false;
};

} // namespace Marrowlance
