#pragma once

#include "engine/vant/entity/EntityTemplate.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// Entities the player stored, as templates by owner and entity. It has no move of its own: moving one
// copies it.
struct PlayerStorageComponent {
    PlayerStorageComponent();
    PlayerStorageComponent(const PlayerStorageComponent& other);
    PlayerStorageComponent& operator=(const PlayerStorageComponent& other);
    ~PlayerStorageComponent();

    Vant::FlatMap<Vant::Entity, Vant::FlatMap<Vant::Entity, Vant::EntityTemplate>> entity_templates;
};

} // namespace Marrowlance
