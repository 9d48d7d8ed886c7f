#pragma once

#include "vuz/vant/resource/ResourceImpl.h"

namespace Marrowlance {

// One gameplay resource, read from its definition file; records refer to it by its holder. Its
// fields come with the resource economy.
class GameplayResourceDef : public Vant::ResourceImpl<GameplayResourceDef> {
public:
    explicit GameplayResourceDef(Vant::UtfStringView name) : ResourceImpl(name) {}
};

} // namespace Marrowlance
