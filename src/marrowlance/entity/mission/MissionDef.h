#pragma once

#include <cstdint>

#include "marrowlance/entity/mission/MapDefinitionRecords.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceImpl.h"

namespace Marrowlance {

// A mission as its ".mission" file describes it: what its map holds and how it is populated.
class MissionDef : public Vant::ResourceImpl<MissionDef> {
public:
    explicit MissionDef(Vant::UtfStringView name = {});
    ~MissionDef() override;

    Vant::UtfString script;
    Vant::Database script_database;
    Vant::UtfString localization_id;
    // Tiles on a side; 0 leaves it to the settings.
    std::int32_t map_size = 0;
    Vant::UtfString logic;
    Vant::Vector<ResourceVolume> random_resources;
    Vant::Vector<ResourceVolume> starting_resources;
    Vant::Vector<RandomTreasure> random_treasures;
    Vant::Vector<RandomLootContainer> random_loot_container;
    float min_starting_distance = 0.0f;
    float max_starting_distance = 64.0f;
    float min_treasure_distance = 0.0f;
    float min_loot_container_distance = 0.0f;
    std::uint8_t min_loot_container_count = 0;
    std::uint8_t max_loot_container_count = 0;
    float min_loot_container_spawn_distance = 0.0f;
    // 0: not set.
    std::uint64_t map_generator_seed = 0;
    Vant::UtfString description;
    Vant::UtfString preview_material;
    float gravity_scale = 1.0f;
    // The biome's file is "biomes/<biomes>/<biomes>.biome".
    Vant::UtfString biomes;
    Vant::Vector<Vant::UtfString> source_tiles;
    Vant::FlatMap<Vant::UtfString, TileSpawnRule> tile_spawn_rules;
    MissionEndAction failed_action = MissionEndAction::Recreate;
    MissionEndAction success_action = MissionEndAction::Remain;
    float threat = 0.5f;
    float creature_volumes_respawn_time_factor = 1.0f;
    float creature_volumes_min_distance = 0.0f;
    float creature_volumes_density = 1.0f;
    Vant::FlatMap<Vant::UtfString, Vant::Vector<CreatureVolume>> creature_volumes_species;
    Vant::FlatMap<Vant::UtfString, AmbientCreatureVolume> ambient_creature_species;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::MissionDef);
