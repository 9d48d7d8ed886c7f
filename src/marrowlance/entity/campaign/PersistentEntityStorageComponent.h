#pragma once

#include <cstdint>

#include "marrowlance/resource/ResourceAccount.h"
#include "marrowlance/resource/ResourceBasket.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// What the player left on the maps of a campaign: resources per map and storage, visits and buildings.
struct PersistentEntityStorageComponent {
    struct PersistentStorage {
        ResourceBasket income;
        ResourceBasket outcome;
        ResourceAccount storage;
    };

    struct BuildingsOnMapInfo {
        Vant::UnorderedMap<Vant::UtfString, std::uint32_t> building_count;
        ResourceBasket building_costs;
        Vant::Vector<Vant::Entity> building_in_progress;
    };

    PersistentEntityStorageComponent();
    PersistentEntityStorageComponent(const PersistentEntityStorageComponent& other);
    PersistentEntityStorageComponent(PersistentEntityStorageComponent&& other);
    PersistentEntityStorageComponent& operator=(const PersistentEntityStorageComponent& other);
    ~PersistentEntityStorageComponent();

    Vant::UnorderedMap<Vant::StringHash, Vant::Map<std::uint32_t, PersistentStorage>> map_to_resources;
    Vant::UnorderedMap<Vant::StringHash, std::int64_t> map_last_visited;
    Vant::UnorderedMap<Vant::StringHash, BuildingsOnMapInfo> buildings_on_map_info;
};

} // namespace Marrowlance
