#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/math/Aabb.h"

namespace Vant {

// Plays the sounds of the world's entities; identity and construction until the audio device
// arrives. Keeps the box of the world it hears in.
class SoundSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(SoundSystem)
    explicit SoundSystem(const Math::Aabb& worldBounds);
    ~SoundSystem() override;

    const Math::Aabb& GetWorldBounds() const { return m_worldBounds; }

private:
    Math::Aabb m_worldBounds;
};

} // namespace Vant
