#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// How an entity resists damage: a kind, a factor on the damage it takes and what it resists.
struct ResistanceComponent {
    ResistanceComponent();
    ResistanceComponent(const ResistanceComponent& other);
    ResistanceComponent(ResistanceComponent&& other);
    ResistanceComponent& operator=(const ResistanceComponent& other);
    ~ResistanceComponent();

    std::uint32_t resistance_kind = 0;
    float resistance_factor = 1.0f;
    Vant::Vector<Vant::IdString> resisted_types;
};

} // namespace Marrowlance
