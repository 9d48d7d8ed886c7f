#pragma once

#include "gameplay/vant/entity/lua/service/EntityService.h"

namespace Marrowlance {

// The game's entity operations; keeps the engine service's name and hash, so it takes its place.
class EntityService : public Vant::EntityService {
public:
    EntityService();
    ~EntityService() override;
};

} // namespace Marrowlance
