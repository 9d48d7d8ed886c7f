#pragma once

#include "marrowlance/resource/GameplayResourceDef.h"
#include "vuz/vant/resource/ResourcePtrHolderBase.h"

namespace Marrowlance {

// A record's reference to a loaded gameplay resource definition; empty is allowed.
struct GameplayResourceDefHolder : Vant::ResourcePtrHolderBase {
    GameplayResourceDefHolder() = default;
    explicit GameplayResourceDefHolder(GameplayResourceDef* def) : ResourcePtrHolderBase(def) {}

    GameplayResourceDef* Get() const { return static_cast<GameplayResourceDef*>(m_resource); }
};

} // namespace Marrowlance
