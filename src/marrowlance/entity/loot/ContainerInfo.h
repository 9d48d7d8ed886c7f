#pragma once

#include <cstdint>

#include "marrowlance/entity/mission/MapDefinitionRecords.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceImpl.h"

namespace Marrowlance {

// What a loot type or item needs before it may be drawn; by name in definition files.
enum class LootConditionType : std::int32_t { Always = 0, FamiliarityLevel = 1, HasBuilding = 2, HasResearch = 3 };

struct ContainerLootGroupItem {
    // Handed to the spawned pick-up; its string "award" names what the item stands for.
    Vant::Database database;
    Vant::UtfString blueprint;
    LootConditionType condition_type = LootConditionType::Always;
    Vant::UtfString condition_value;
    float chance = 1.0f;
    std::uint16_t min_amount = 1;
    std::uint16_t max_amount = 1;
    std::uint16_t packed_size = 1;
};

// The candidate items of one rarity.
struct ContainerLootGroup {
    WeaponRarity rarity = WeaponRarity::STANDARD;
    Vant::Vector<ContainerLootGroupItem> items;
};

struct ContainerLootType {
    Vant::UtfString name;
    LootConditionType condition_type = LootConditionType::Always;
    Vant::UtfString condition_value;
    Vant::Vector<ContainerLootGroup> groups;
    float chance = 1.0f;
    // Times the type enters the bag; 0 keeps it out.
    std::uint16_t spawn_ratio = 1;
    std::uint16_t min_amount = 1;
    std::uint16_t max_amount = 1;
    bool is_default = false;
};

// The loot containers of a ".container" file. Neither copied nor moved.
class ContainerInfo : public Vant::ResourceImpl<ContainerInfo> {
public:
    explicit ContainerInfo(Vant::UtfStringView name = {});
    ~ContainerInfo() override;
    ContainerInfo(const ContainerInfo&) = delete;
    ContainerInfo& operator=(const ContainerInfo&) = delete;

    // Loot types one container draws; a file without it draws one.
    std::uint32_t types_to_select = 1;
    Vant::Vector<ContainerLootType> container_loot_types;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::LootConditionType);
VANT_EXTERN_TYPE(Marrowlance::ContainerLootGroupItem);
VANT_EXTERN_TYPE(Marrowlance::ContainerLootGroup);
VANT_EXTERN_TYPE(Marrowlance::ContainerLootType);
VANT_EXTERN_TYPE(Marrowlance::ContainerInfo);
