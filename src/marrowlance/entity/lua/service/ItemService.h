#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' items and loot.
class ItemService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(ItemService)
    ItemService();
    ~ItemService() override;
};

} // namespace Marrowlance
