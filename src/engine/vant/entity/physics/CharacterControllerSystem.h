#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Moves the character controllers; identity and construction until the physics scene arrives.
class CharacterControllerSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(CharacterControllerSystem)
    CharacterControllerSystem();
    ~CharacterControllerSystem() override;
};

} // namespace Vant
