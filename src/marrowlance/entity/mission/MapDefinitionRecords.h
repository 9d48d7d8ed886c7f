#pragma once

#include <cstdint>
#include <limits>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Optional.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {
class Field;
class Serializer;
} // namespace Vant

namespace Marrowlance {

// The rarities of loot, by name in definition files.
enum class WeaponRarity : std::uint8_t { STANDARD = 0, ADVANCED = 1, SUPERIOR = 2, EXTREME = 3 };

// What becomes of a mission when it ends; "" and "remain" both read as Remain.
enum class MissionEndAction : std::int32_t { Remain = 0, Recreate = 1, Remove = 2 };

// One cell of the tile grid.
struct TileCoord {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One kind of gameplay resource placed as resource volumes.
struct ResourceVolume {
    Vant::UtfString resource;
    float min_resources = 0.0f;
    float max_resources = 0.0f;
    std::int32_t required_discovery_lvl = 0;
    std::int32_t min_spawned_volumes = 1;
    std::int32_t max_spawned_volumes = 1;
    bool is_infinite = false;
};

struct RandomTreasure {
    Vant::UtfString blueprint;
    std::uint32_t min_spawned_count = 1;
    std::uint32_t max_spawned_count = 1;
    std::int32_t required_discovery_lvl = 1;
    Vant::Database database;
};

struct RandomLootContainer {
    Vant::UtfString blueprint;
    std::uint16_t required_count = 0;
    float chance = 0.0f;
    WeaponRarity rarity = WeaponRarity::STANDARD;
};

struct CreatureVolume {
    float volume_spawn_ratio = 1.0f;
    Vant::UtfString creature_species;
};

struct AmbientCreatureVolume {
    std::uint32_t max_count = 0;
    std::uint32_t spawn_rate = 0;
    std::uint32_t search_to_spawn_radius = 0;
    Vant::Vector<CreatureVolume> species;
};

// How often and where a tile is placed.
struct TileSpawnRule {
    float random_weight = 1.0f;
    std::uint64_t min_instances = 0;
    // No limit.
    std::uint64_t max_instances = std::numeric_limits<std::uint64_t>::max();
    Vant::Optional<TileCoord> tile_coord;
};

// The custom serialization of an enumeration field kept by name: written as the first name of its
// value; a name that is not one of the type's leaves the field as it was.
bool SerializeEnumByName(Vant::Serializer& serializer, void* value, const char* name, const Vant::Field& field);

// Files the records above, their enumerations and containers; safe to call again.
void RegisterMapDefinitionRecords(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::WeaponRarity);
VANT_EXTERN_TYPE(Marrowlance::MissionEndAction);
VANT_EXTERN_TYPE(Marrowlance::TileCoord);
VANT_EXTERN_TYPE(Marrowlance::ResourceVolume);
VANT_EXTERN_TYPE(Marrowlance::RandomTreasure);
VANT_EXTERN_TYPE(Marrowlance::RandomLootContainer);
VANT_EXTERN_TYPE(Marrowlance::CreatureVolume);
VANT_EXTERN_TYPE(Marrowlance::AmbientCreatureVolume);
VANT_EXTERN_TYPE(Marrowlance::TileSpawnRule);
