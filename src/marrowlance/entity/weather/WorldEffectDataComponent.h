#pragma once

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// The damage types an entity resists against weather.
struct WorldEffectDataComponent {
    WorldEffectDataComponent();
    WorldEffectDataComponent(const WorldEffectDataComponent& other);
    WorldEffectDataComponent(WorldEffectDataComponent&& other);
    WorldEffectDataComponent& operator=(const WorldEffectDataComponent& other);
    ~WorldEffectDataComponent();

    Vant::Vector<Vant::StringHash> resistances;
};

} // namespace Marrowlance
