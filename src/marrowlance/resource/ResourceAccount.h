#pragma once

#include "marrowlance/resource/ResourceBasket.h"
#include "vuz/vant/compat/Map.h"

namespace Marrowlance {

class GameplayResourceDef;

// Resources held, with an upper limit per resource, or no limits at all. Limits are keyed by the
// resource's definition, which the account shares with every other record.
struct ResourceAccount {
    ResourceBasket basket;
    Vant::Map<const GameplayResourceDef*, float> limits;
    bool unlimited = false;
};

} // namespace Marrowlance
