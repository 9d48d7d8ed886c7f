#pragma once

#include <utility>

#include "vuz/vant/compat/Map.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// Entities that keep the fog clear around them for good, with where and how far.
struct FogOfWarSystemDataComponent {
    FogOfWarSystemDataComponent();
    FogOfWarSystemDataComponent(const FogOfWarSystemDataComponent& other);
    FogOfWarSystemDataComponent(FogOfWarSystemDataComponent&& other);
    FogOfWarSystemDataComponent& operator=(const FogOfWarSystemDataComponent& other);
    ~FogOfWarSystemDataComponent();

    Vant::Map<Vant::Entity, std::pair<Vant::Math::Vector3, float>> persistant_ents;
};

} // namespace Marrowlance
