#pragma once

#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

class World;

// Decides whether an entity counts for a trigger volume.
class TriggerFilter : public SelfAwareType {
public:
    ~TriggerFilter() override = default;
    // True when the tested entity is rejected, false when it passes.
    virtual bool Filter(World& world, Entity trigger, Entity tested) = 0;
};

} // namespace Vant
