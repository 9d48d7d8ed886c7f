#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "marrowlance/entity/loot/ContainerInfo.h"
#include "marrowlance/entity/mission/BiomeDef.h"
#include "marrowlance/entity/mission/MissionDef.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/serialization/SerializerTemplates.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace MapDefinitionsTest {

using Marrowlance::BiomeDef;
using Marrowlance::MissionDef;
using Marrowlance::MissionEndAction;
using Vant::MemoryStream;
using Vant::UtfString;

MemoryStream MapStreamOf(const std::string& text) {
    MemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    stream.Seek(0, 0);
    return stream;
}

std::string MapTextOf(MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

template <class T> bool ReadDefinition(const std::string& text, T& out) {
    MemoryStream stream = MapStreamOf(text);
    Vant::TextSerializer reader(stream, Vant::Serializer::kReading);
    return reader.Serialize(&out);
}

template <class T> std::string WriteDefinition(T& value) {
    MemoryStream stream;
    {
        Vant::TextSerializer writer(stream, Vant::Serializer::kWriting);
        EXPECT_TRUE(writer.Serialize(&value));
    }
    return MapTextOf(stream);
}

TEST(MissionDefinition, EndActionsReadByName) {
    struct Case {
        const char* line;
        MissionEndAction expected;
    };
    const Case cases[] = {
        {"", MissionEndAction::Recreate},
        {"\tfailed_action \"\"\n", MissionEndAction::Remain},
        {"\tfailed_action remain\n", MissionEndAction::Remain},
        {"\tfailed_action remove\n", MissionEndAction::Remove},
        {"\tfailed_action sideways\n", MissionEndAction::Recreate},
    };
    for (const Case& c : cases) {
        MissionDef def;
        testing::internal::CaptureStdout();
        ReadDefinition("MissionDef\n{\n" + std::string(c.line) + "}\n", def);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(def.failed_action, c.expected) << c.line;
    }
    MissionDef written;
    written.success_action = MissionEndAction::Remain;
    written.failed_action = MissionEndAction::Remove;
    const std::string text = WriteDefinition(written);
    EXPECT_NE(text.find("failed_action remove"), std::string::npos) << text;
    EXPECT_EQ(text.find("success_action remain"), std::string::npos) << "0 is written as the empty text:\n" << text;
    MissionDef read;
    ASSERT_TRUE(ReadDefinition(text, read));
    EXPECT_EQ(read.success_action, MissionEndAction::Remain);
    EXPECT_EQ(read.failed_action, MissionEndAction::Remove);
}

TEST(MissionDefinition, KeyedBlocksAndTheirRepeatedKeys) {
    const std::string text = "MissionDef\n{\n"
                             "\tbiomes sandbox\n"
                             "\tmap_size 3\n"
                             "\tsource_tiles\n\t{\n\t\tdesert_a \"\"\n\t\tdesert_b \"\"\n\t}\n"
                             "\ttile_spawn_rules\n\t{\n"
                             "\t\tdesert_a\n\t\t{\n\t\t\trandom_weight 2\n\t\t}\n"
                             "\t\tdesert_a\n\t\t{\n\t\t\trandom_weight 5\n\t\t\tmin_instances 1\n\t\t}\n"
                             "\t}\n"
                             "\tambient_creature_species\n\t{\n"
                             "\t\tbirds\n\t\t{\n\t\t\tmax_count 4\n\t\t}\n"
                             "\t\tbirds\n\t\t{\n\t\t\tmax_count 9\n\t\t}\n"
                             "\t}\n"
                             "}\n";
    MissionDef def;
    ASSERT_TRUE(ReadDefinition(text, def));
    EXPECT_EQ(def.biomes, "sandbox");
    EXPECT_EQ(def.map_size, 3);
    ASSERT_EQ(def.source_tiles.size(), 2u);
    EXPECT_EQ(def.source_tiles[1], "desert_b");
    ASSERT_EQ(def.tile_spawn_rules.size(), 1u);
    const Marrowlance::TileSpawnRule& rule = def.tile_spawn_rules.begin()->second;
    EXPECT_EQ(rule.random_weight, 5.0f) << "the later entry of a key replaces the first";
    EXPECT_EQ(rule.min_instances, 1u);
    EXPECT_EQ(rule.max_instances, std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(rule.tile_coord);
    ASSERT_EQ(def.ambient_creature_species.size(), 1u);
    EXPECT_EQ(def.ambient_creature_species.begin()->second.max_count, 4u) << "the first entry of a key is kept";

    // What is written reads back the same.
    def.creature_volumes_species[UtfString("swarm")].push_back(Marrowlance::CreatureVolume{0.5f, UtfString("crawler")});
    def.tile_spawn_rules.begin()->second.tile_coord = Marrowlance::TileCoord{2, 1};
    MissionDef again;
    ASSERT_TRUE(ReadDefinition(WriteDefinition(def), again));
    ASSERT_EQ(again.source_tiles.size(), 2u);
    EXPECT_EQ(again.source_tiles[0], "desert_a");
    ASSERT_EQ(again.tile_spawn_rules.size(), 1u);
    ASSERT_TRUE(again.tile_spawn_rules.begin()->second.tile_coord);
    EXPECT_EQ(again.tile_spawn_rules.begin()->second.tile_coord->x, 2);
    ASSERT_EQ(again.creature_volumes_species.size(), 1u);
    ASSERT_EQ(again.creature_volumes_species.begin()->second.size(), 1u);
    EXPECT_EQ(again.creature_volumes_species.begin()->second[0].creature_species, "crawler");
    EXPECT_EQ(again.ambient_creature_species.begin()->second.max_count, 4u);
}

TEST(BiomeDefinition, ResourcesAreOneCommaSeparatedText) {
    struct Case {
        std::vector<const char*> names;
        const char* text;
    };
    const Case cases[] = {{{"a", "b", "c"}, "a,b,c"}, {{}, ""}};
    for (const Case& c : cases) {
        BiomeDef biome;
        for (const char* name : c.names)
            biome.resources.push_back(UtfString(name));
        biome.icon = "icons/biome";
        const std::string text = WriteDefinition(biome);
        BiomeDef read;
        read.resources.push_back(UtfString("stale"));
        ASSERT_TRUE(ReadDefinition(text, read)) << text;
        ASSERT_EQ(read.resources.size(), c.names.size()) << text;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(read.resources[i], c.names[i]);
        EXPECT_EQ(read.icon, "icons/biome");
    }
    BiomeDef gaps;
    ASSERT_TRUE(ReadDefinition("BiomeDef\n{\n\tresources \",water,,ore,\"\n}\n", gaps));
    ASSERT_EQ(gaps.resources.size(), 2u);
    EXPECT_EQ(gaps.resources[1], "ore");
}

TEST(ContainerDefinition, LootTypesReadWithTheirNamedValues) {
    const std::string text = "ContainerInfo\n{\n"
                             "\ttypes_to_select 2\n"
                             "\tcontainer_loot_types\n\t{\n"
                             "\t\tContainerLootType\n\t\t{\n"
                             "\t\t\tname weapons\n"
                             "\t\t\tcondition_type has_research\n"
                             "\t\t\tcondition_value lasers\n"
                             "\t\t\tspawn_ratio 3\n"
                             "\t\t\tdefault 1\n"
                             "\t\t\tgroups\n\t\t\t{\n"
                             "\t\t\t\tContainerLootGroup\n\t\t\t\t{\n"
                             "\t\t\t\t\trarity SUPERIOR\n"
                             "\t\t\t\t}\n"
                             "\t\t\t}\n"
                             "\t\t}\n"
                             "\t}\n"
                             "}\n";
    Marrowlance::ContainerInfo info;
    ASSERT_TRUE(ReadDefinition(text, info));
    EXPECT_EQ(info.types_to_select, 2u);
    ASSERT_EQ(info.container_loot_types.size(), 1u);
    const Marrowlance::ContainerLootType& type = info.container_loot_types[0];
    EXPECT_EQ(type.name, "weapons");
    EXPECT_EQ(type.condition_type, Marrowlance::LootConditionType::HasResearch);
    EXPECT_EQ(type.spawn_ratio, 3u);
    EXPECT_EQ(type.min_amount, 1u);
    EXPECT_TRUE(type.is_default);
    ASSERT_EQ(type.groups.size(), 1u);
    EXPECT_EQ(type.groups[0].rarity, Marrowlance::WeaponRarity::SUPERIOR);

    Marrowlance::ContainerInfo empty;
    ASSERT_TRUE(ReadDefinition("ContainerInfo\n{\n}\n", empty));
    EXPECT_EQ(empty.types_to_select, 1u);
    EXPECT_TRUE(empty.container_loot_types.empty());
}

} // namespace MapDefinitionsTest
