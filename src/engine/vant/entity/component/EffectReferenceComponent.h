#pragma once

#include "vuz/vant/reflection/Entity.h"

namespace Vant {

// Ties an attached effect entity back to the entity it belongs to (none at first).
struct EffectReferenceComponent {
    Entity owner;
};

} // namespace Vant
