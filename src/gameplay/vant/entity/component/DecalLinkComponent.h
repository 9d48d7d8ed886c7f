#pragma once

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

// The decal entities attached to the entity, which go with it.
struct DecalLinkComponent {
    DecalLinkComponent();
    DecalLinkComponent(const DecalLinkComponent& other);
    DecalLinkComponent(DecalLinkComponent&& other);
    DecalLinkComponent& operator=(const DecalLinkComponent& other);
    ~DecalLinkComponent();

    Vector<Entity> childreen;
};

} // namespace Vant
