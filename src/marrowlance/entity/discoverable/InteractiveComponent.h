#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/UtfString.h"

namespace Marrowlance {

// An object the player can pick up or use once discovered.
struct InteractiveComponent {
    InteractiveComponent();
    InteractiveComponent(const InteractiveComponent& other);
    InteractiveComponent(InteractiveComponent&& other);
    InteractiveComponent& operator=(const InteractiveComponent& other);
    ~InteractiveComponent();

    Vant::UtfString item;
    Vant::IdString slot;
    float radius = 0.0f;
    float discover_radius = 0.0f;
    std::uint32_t item_count = 0;
    bool remove_entity = false;
    bool is_discovered = false;
    bool pick_up = false;
    bool enabled = false;
};

} // namespace Marrowlance
