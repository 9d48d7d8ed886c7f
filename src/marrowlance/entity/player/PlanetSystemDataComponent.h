#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector3.h"

namespace Marrowlance {

// Which biome each colour of the planet map stands for, and where each biome lies.
struct PlanetSystemDataComponent {
    PlanetSystemDataComponent();
    PlanetSystemDataComponent(const PlanetSystemDataComponent& other);
    PlanetSystemDataComponent(PlanetSystemDataComponent&& other);
    PlanetSystemDataComponent& operator=(const PlanetSystemDataComponent& other);
    ~PlanetSystemDataComponent();

    Vant::FlatMap<std::uint32_t, Vant::UtfString> color_to_biome;
    Vant::FlatMap<Vant::UtfString, Vant::Vector<Vant::Math::Vector3>> biom_to_position;
};

} // namespace Marrowlance
