#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/vant/app/framework/PlayerInfo.h"
#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/World.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "marrowlance/app/CampaignDef.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/DifficultyDef.h"
#include "marrowlance/app/GameResourcePlugins.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/loot/ContainerInfo.h"
#include "marrowlance/entity/mission/BiomeDef.h"
#include "marrowlance/entity/mission/MissionDef.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/serialization/SerializerTemplates.h"
#include "vuz/vant/serialization/TextSerializer.h"
#include "vuz/vant/user/UserGameProfile.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"

namespace CampaignAndDifficultyTest {

using Marrowlance::CampaignDef;
using Marrowlance::CampaignState;
using Marrowlance::DifficultyDef;
using Marrowlance::DifficultyDefHolder;
using Marrowlance::DifficultyPlugin;
using Marrowlance::MapUrl;
using Vant::MemoryStream;
using Vant::UtfString;

MemoryStream StreamOfText(const std::string& text) {
    MemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    stream.Seek(0, 0);
    return stream;
}

std::string TextOfStream(MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

// Every key is written, each on a line of its own (the writer's order is its own).
void ExpectKeysWritten(const std::string& text, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const std::string line = "\t" + std::string(key);
        const std::size_t found = text.find(line);
        ASSERT_NE(found, std::string::npos) << key << " in\n" << text;
        const char next = found + line.size() < text.size() ? text[found + line.size()] : '\n';
        EXPECT_TRUE(next == ' ' || next == '\n' || next == '\r') << key;
    }
}

// The selected difficulty is a process setting: each case sets it and puts it back.
class SelectedDifficulty {
public:
    explicit SelectedDifficulty(const char* name) : m_previous(Marrowlance::GetDifficultyVariable().Get()) {
        Marrowlance::GetDifficultyVariable().Set(UtfString(name));
    }
    ~SelectedDifficulty() { Marrowlance::GetDifficultyVariable().Set(m_previous); }

private:
    UtfString m_previous;
};

// A profile as a sign-in leaves it.
struct SignedInProfile {
    SignedInProfile() { profile.SetUser(Vant::User("id-7", Vant::ControllerId::NONE, "Ann", {})); }
    Vant::UserGameProfile profile{"id-7"};
};

bool ParseDifficulty(DifficultyPlugin& plugin, const std::string& text, const char* path) {
    MemoryStream stream = StreamOfText(text);
    return plugin.Parse(stream, path, false);
}

TEST(DifficultyFiles, ABlockWithOnlyANameHasEveryDefaultAndOtherTextsAddNothing) {
    SelectedDifficulty selected("normal");
    DifficultyPlugin plugin;
    EXPECT_FALSE(ParseDifficulty(plugin, "", "difficulties/empty.difficulty"));
    EXPECT_FALSE(ParseDifficulty(plugin, "Other\n{\n\tname \"x\"\n}\n", "difficulties/other.difficulty"));
    EXPECT_EQ(plugin.GetResourceCount(), 0u);

    ASSERT_TRUE(ParseDifficulty(plugin, "DifficultyDef\n{\n\tname \"easy\"\n}\n", "difficulties/easy.difficulty"));
    const Vant::SharedPtr<DifficultyDef> easy = plugin.FindDifficulty("easy");
    ASSERT_TRUE(easy);
    EXPECT_EQ(easy->wave_strength, "normal");
    EXPECT_EQ(easy->wave_intermission, 120.0f);
    EXPECT_EQ(easy->mission_duration, 3600.0f);
    EXPECT_EQ(easy->warmup_duration, 300.0f);
    EXPECT_EQ(easy->map_size, -1);
    EXPECT_EQ(easy->items_dropped_count, 1u);
    EXPECT_TRUE(easy->is_default);
    EXPECT_EQ(easy->creatures_max_difficulty, 1000.0f);
    EXPECT_EQ(easy->creatures_distance_per_difficulty, 512.0f);
    EXPECT_FALSE(easy->hardcore);
}

TEST(DifficultyFiles, OnlyTheSelectedDifficultysFileOverwritesTheWorkingCopy) {
    struct Case {
        const char* selected;
        const char* fileName;
        float expectedDamage;
        const char* expectedSetting;
    };
    const Case cases[] = {
        {"hard", "hard", 2.5f, "hard"},
        {"hard", "easy", 1.0f, "hard"},
        // A name no file has: the working copy stays the default one and the setting keeps the name.
        {"nightmare", "hard", 1.0f, "nightmare"},
    };
    for (const Case& c : cases) {
        SelectedDifficulty selected(c.selected);
        DifficultyPlugin plugin;
        plugin.GetCurrentDifficulty().enemy_damage_factor = 1.0f;
        const std::string text =
            std::string("DifficultyDef\n{\n\tname \"") + c.fileName + "\"\n\tenemy_damage_factor 2.5\n}\n";
        ASSERT_TRUE(ParseDifficulty(plugin, text, "difficulties/x.difficulty")) << c.fileName;
        EXPECT_EQ(plugin.GetCurrentDifficulty().enemy_damage_factor, c.expectedDamage) << c.selected << c.fileName;
        EXPECT_EQ(Marrowlance::GetDifficultyVariable().Get(), c.expectedSetting);
        EXPECT_EQ(plugin.GetSelectedDifficultyName(), c.selected);
    }
}

TEST(DifficultyDefinition, TextRoundTripWritesEveryKeyAndAssignmentKeepsTheScale) {
    DifficultyDef source("hard");
    source.enemy_damage_factor = 3.0f;
    source.wave_disabled = true;
    source.map_size = 2;
    source.is_default = false;
    MemoryStream stream;
    {
        Vant::TextSerializer writer(stream, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.Serialize(*writer.GetRegistry().GetType<DifficultyDef>(), &source));
    }
    const std::string text = TextOfStream(stream);
    ExpectKeysWritten(text, {"name",
                             "info",
                             "localization",
                             "wave_strength",
                             "resource_volume_factor",
                             "enemy_damage_factor",
                             "wave_intermission",
                             "wave_disabled",
                             "attacks_count_multiplier",
                             "research_cost_multiplier",
                             "building_cost_multiplier",
                             "building_speed_multiplier",
                             "warmup_duration",
                             "gravity_scale",
                             "map_size",
                             "items_remove_count",
                             "items_dropped_count",
                             "mission_duration",
                             "mission_infinite",
                             "time_of_day_mode",
                             "debug_menu",
                             "default",
                             "creatures_base_difficulty",
                             "creatures_max_difficulty",
                             "creatures_distance_per_difficulty"});

    DifficultyDef read("hard");
    stream.Seek(0, 0);
    Vant::TextSerializer reader(stream, Vant::Serializer::kReading);
    ASSERT_TRUE(reader.Serialize(*reader.GetRegistry().GetType<DifficultyDef>(), &read));
    EXPECT_EQ(read.enemy_damage_factor, 3.0f);
    EXPECT_TRUE(read.wave_disabled);
    EXPECT_EQ(read.map_size, 2);
    EXPECT_FALSE(read.is_default);

    source.hardcore = true;
    source.scale = 7.0f;
    DifficultyDef target("other");
    target.scale = 3.0f;
    target = source;
    EXPECT_EQ(target.GetName(), "hard");
    EXPECT_EQ(target.GetNameHash(), Vant::StringHash("hard"));
    EXPECT_TRUE(target.hardcore);
    EXPECT_EQ(target.scale, 3.0f);
    EXPECT_EQ(DifficultyDef(source).scale, 1.0f);
}

TEST(DifficultyDefinition, DistanceFactorGrowsFromTheBaseToTheMaximum) {
    DifficultyDef def;
    def.creatures_base_difficulty = 1.0f;
    def.creatures_max_difficulty = 4.0f;
    def.creatures_distance_per_difficulty = 100.0f;
    EXPECT_EQ(def.GetDistanceFactor(50.0f, 100.0f), 1.0f);
    EXPECT_EQ(def.GetDistanceFactor(300.0f, 100.0f), 3.0f);
    EXPECT_EQ(def.GetDistanceFactor(5000.0f, 100.0f), 4.0f);
    def.creatures_distance_per_difficulty = 0.0f;
    EXPECT_EQ(def.GetDistanceFactor(5000.0f, 100.0f), 1.0f);
}

TEST(MissionList, ResourcesStatusesLookupsAndTheCurrentMission) {
    struct ResourceCase {
        const char* text;
        const char* resource;
    };
    for (const ResourceCase& c : {ResourceCase{"intro", "missions/intro.mission"},
                                  ResourceCase{"missions/intro.mission", "missions/intro.mission"},
                                  ResourceCase{"story/a", "missions/story/a.mission"}}) {
        MapUrl map("intro");
        map.save = true;
        map.SetMissionResource(c.text);
        EXPECT_EQ(map.resource_name, c.resource) << c.text;
        EXPECT_FALSE(map.save);
    }

    Marrowlance::MapsState maps;
    MapUrl lost("a");
    lost.status = static_cast<std::int32_t>(Marrowlance::MissionStatus::Lose);
    maps.AddMission(lost);
    EXPECT_EQ(maps.missions.back().status, static_cast<std::int32_t>(Marrowlance::MissionStatus::None));
    MapUrl removed("a");
    removed.save_path = "removed";
    maps.removed_missions.push_back(removed);
    maps.removed_missions.emplace_back(Vant::UtfStringView("b"));
    ASSERT_TRUE(maps.FindMission("a"));
    EXPECT_TRUE(maps.FindMission("a")->save_path.empty()) << "the list of missions comes first";
    EXPECT_EQ(maps.FindMission("b"), &maps.removed_missions.back());
    EXPECT_FALSE(maps.FindMission("c"));
    EXPECT_FALSE(maps.FindMission(Vant::UtfStringView("a\0x", 3)));
    maps.SetCurrentMission("b");
    maps.SetCurrentMission("c");
    EXPECT_EQ(maps.current_mission, "b");
}

TEST(CampaignSaveInfo, IdAndTexts) {
    Marrowlance::CampaignId id{UtfString("campaigns/story.campaign"), 1234};
    EXPECT_EQ(id.ToString(), "campaigns/story.campaign@1234");
    const Marrowlance::CampaignId first = Marrowlance::MakeCampaignId("c");
    const Marrowlance::CampaignId second = Marrowlance::MakeCampaignId("c");
    EXPECT_FALSE(first == second);

    Marrowlance::CampaignMissionSaveInfo info;
    info.in_game_time_seconds = 90061;
    EXPECT_EQ(info.GetPlayTimeText("Day"), "Day: 1, 1:1");
    info.in_game_time_seconds = 59;
    EXPECT_EQ(info.GetPlayTimeText("Day"), "Day: 0, 0:0");
    info.timestamp = 17094060290000000ull; // 2024-03-02, a time of day that depends on the zone
    EXPECT_EQ(info.GetDateText().size(), std::string("02/03/2024 19:00").size());
}

TEST(CampaignStateText, DefaultsRoundTripAndBrokenTextLosesNothing) {
    CampaignState state;
    EXPECT_FALSE(state.with_streaming);
    EXPECT_FALSE(state.continue_disabled);
    EXPECT_TRUE(state.discoverable_system_enabled);
    EXPECT_FALSE(state.conditional_loot);
    EXPECT_TRUE(state.planetary_jump_enabled);
    EXPECT_EQ(state.creatures_base_difficulty, 0.0f);
    ASSERT_TRUE(state.difficulty.Is<DifficultyDefHolder>());
    EXPECT_TRUE(state.difficulty.GetIf<DifficultyDefHolder>()->IsEmpty());

    state.campaignName = Marrowlance::CampaignId{UtfString("campaigns/a.campaign"), 42};
    MapUrl first("first");
    first.SetMissionResource("first");
    first.mamap_coords = Vant::Math::Vector3(1.0f, 2.0f, 3.0f);
    state.mission_state.AddMission(first);
    state.mission_state.SetCurrentMission("first");
    state.research_tree = "research/tree";
    state.planetary_jump_enabled = false;
    DifficultyDef custom("custom");
    custom.enemy_damage_factor = 4.0f;
    state.CopyDifficulty(custom);

    MemoryStream stream;
    ASSERT_TRUE(Marrowlance::SaveCampaignState(stream, state));
    const std::string text = TextOfStream(stream);
    ExpectKeysWritten(text, {"mission_state",
                             "current_mission",
                             "removed_missions",
                             "missions",
                             "mission_name",
                             "resource_name",
                             "save_path",
                             "save",
                             "mamap_coords",
                             "status",
                             "campaignName",
                             "startup_mission_name",
                             "research_tree",
                             "with_streaming",
                             "difficulty",
                             "campaign_database",
                             "continue_disabled",
                             "discoverable_system_enabled",
                             "planetary_jump_enabled",
                             "conditional_loot",
                             "creatures_base_difficulty"});

    stream.Seek(0, 0);
    const CampaignState read = Marrowlance::LoadCampaignState(stream);
    EXPECT_EQ(read.campaignName.ToString(), "campaigns/a.campaign@42");
    ASSERT_TRUE(read.GetCurrentMission());
    EXPECT_EQ(read.GetCurrentMission()->resource_name, "missions/first.mission");
    ASSERT_TRUE(read.GetCurrentMission()->mamap_coords);
    EXPECT_EQ(read.GetCurrentMission()->mamap_coords->z, 3.0f);
    EXPECT_EQ(read.research_tree, "research/tree");
    EXPECT_FALSE(read.planetary_jump_enabled);
    ASSERT_TRUE(read.GetDifficultyDef());
    EXPECT_EQ(read.GetDifficultyDef()->enemy_damage_factor, 4.0f);

    for (const std::string& broken : {std::string(""), text.substr(0, text.size() / 2), std::string("}{ \"")}) {
        MemoryStream bad = StreamOfText(broken);
        testing::internal::CaptureStdout();
        const CampaignState partial = Marrowlance::LoadCampaignState(bad);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(partial.discoverable_system_enabled) << broken;
    }
}

// A difficulty plugin with "normal" (flag clear) and "custom" files loaded and a selection.
struct DifficultySetup {
    explicit DifficultySetup(const char* name) : selected(name) {
        EXPECT_TRUE(ParseDifficulty(plugin, "DifficultyDef\n{\n\tname \"normal\"\n}\n", "difficulties/n.difficulty"));
        EXPECT_TRUE(ParseDifficulty(plugin, "DifficultyDef\n{\n\tname \"custom\"\n}\n", "difficulties/c.difficulty"));
        EXPECT_TRUE(ParseDifficulty(plugin, "DifficultyDef\n{\n\tname \"random\"\n}\n", "difficulties/r.difficulty"));
    }
    SelectedDifficulty selected;
    DifficultyPlugin plugin;
};

TEST(CampaignDifficulty, ApplyingADefinitionChoosesAReferenceOrAnOwnCopy) {
    ASSERT_EQ(Vant::ResourceManager::GetInstance(), nullptr);
    struct Case {
        const char* selected;
        bool flip;
        bool inlineCopy;
        bool isDefault;
    };
    const Case cases[] = {
        {"normal", false, false, true},
        {"custom", false, true, false},
        {"random", false, true, false},
        {"normal", true, true, true},
    };
    for (const Case& c : cases) {
        DifficultySetup setup(c.selected);
        ASSERT_EQ(Marrowlance::GetDifficultyPlugin(), &setup.plugin);
        setup.plugin.GetCurrentDifficulty().enemy_damage_factor = 6.0f;
        if (c.flip)
            setup.plugin.GetCurrentDifficulty().hardcore = true;
        CampaignState state;
        state.ApplyCampaignDef(nullptr);
        const DifficultyDef* def = state.GetDifficultyDef();
        ASSERT_TRUE(def) << c.selected;
        EXPECT_EQ(state.difficulty.Is<DifficultyDef>(), c.inlineCopy) << c.selected << c.flip;
        if (c.inlineCopy) {
            EXPECT_EQ(def->enemy_damage_factor, 6.0f);
            EXPECT_EQ(def->is_default, c.flip);
        } else {
            EXPECT_EQ(def, setup.plugin.FindDifficulty("normal").get());
        }
        // Once settled, a second application changes nothing.
        const bool wasInline = state.difficulty.Is<DifficultyDef>();
        setup.plugin.GetCurrentDifficulty().hardcore = !setup.plugin.GetCurrentDifficulty().hardcore;
        state.ApplyCampaignDef(nullptr);
        EXPECT_EQ(state.difficulty.Is<DifficultyDef>(), wasInline);
    }
}

TEST(CampaignCreation, WithoutADefinitionTheGivenMissionStarts) {
    ASSERT_EQ(Vant::ResourceManager::GetInstance(), nullptr);
    SignedInProfile signedIn;
    CampaignState state;
    ASSERT_TRUE(Marrowlance::CreateCampaignState(&signedIn.profile, "campaigns/none.campaign", "intro", state));
    EXPECT_EQ(state.campaignName.campaign_name, "campaigns/none.campaign");
    ASSERT_EQ(state.mission_state.missions.size(), 1u);
    EXPECT_EQ(state.mission_state.current_mission, "intro");
    EXPECT_EQ(state.GetCurrentMission()->resource_name, "missions/intro.mission");
    EXPECT_TRUE(state.IsAtStartupMission());
    CampaignState untouched;
    untouched.research_tree = "kept";
    EXPECT_FALSE(Marrowlance::CreateCampaignState(&signedIn.profile, "campaigns/none.campaign", "", untouched));
    EXPECT_EQ(untouched.research_tree, "kept");
}

TEST(CampaignCreation, TheCampaignTakesACopyOfTheProfilesPlayer) {
    SignedInProfile signedIn;
    const Vant::UserGameProfile noPlayer("nobody");
    CampaignState untouched;
    untouched.research_tree = "kept";
    for (const Vant::UserGameProfile* profile : {static_cast<const Vant::UserGameProfile*>(nullptr), &noPlayer}) {
        EXPECT_FALSE(Marrowlance::CreateCampaignState(profile, "campaigns/none.campaign", "intro", untouched));
        EXPECT_EQ(untouched.research_tree, "kept");
    }

    CampaignState state;
    ASSERT_TRUE(Marrowlance::CreateCampaignState(&signedIn.profile, "campaigns/none.campaign", "intro", state));
    Vant::PlayerInfo* player = state.player_collection.GetPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->id, "id-7");
    EXPECT_EQ(player->user.m_name, "Ann");
    EXPECT_TRUE(player->is_leading_player);
    // Asking again finds that one: the collection never holds a second.
    EXPECT_EQ(&state.player_collection.GetOrCreatePlayerInfo(Vant::User(), false), player);

    Marrowlance::UserGlobalInventory& inventory =
        Marrowlance::GetOrCreateGlobalInventory(state.player_collection.components);
    EXPECT_TRUE(inventory.unlocked_items.empty());
    inventory.unlocked_buildings.insert(UtfString("tower"));
    EXPECT_EQ(&Marrowlance::GetOrCreateGlobalInventory(state.player_collection.components), &inventory);

    // The collection travels with the state's text.
    MemoryStream stream;
    ASSERT_TRUE(Marrowlance::SaveCampaignState(stream, state));
    stream.Seek(0, 0);
    CampaignState read = Marrowlance::LoadCampaignState(stream);
    ASSERT_NE(read.player_collection.GetPlayerInfo(), nullptr);
    EXPECT_EQ(read.player_collection.GetPlayerInfo()->id, "id-7");
    EXPECT_EQ(Marrowlance::GetOrCreateGlobalInventory(read.player_collection.components)
                  .unlocked_buildings.count(UtfString("tower")),
              1u);
}

// The save infos of the load menus survive their text form.
TEST(CampaignSaveInfo, SaveInfosRoundTripThroughText) {
    Marrowlance::CampaignMissionSaveInfo mission;
    mission.campaign_id = Marrowlance::CampaignId{UtfString("campaigns/a.campaign"), 9};
    mission.save_name = "slot1";
    mission.map_stream_name = "map.bin";
    mission.difficulty = "hard";
    mission.mission_name = "intro";
    mission.version = "1.2";
    mission.save_version = 5;
    mission.in_game_time_seconds = 90061;
    mission.timestamp = 17094060290000000ull;
    mission.outpost_count = -2;
    mission.is_autosave = true;
    MemoryStream stream;
    {
        Vant::TextSerializer writer(stream, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.Serialize(&mission));
    }
    ExpectKeysWritten(TextOfStream(stream),
                      {"campaign_id", "save_name", "map_stream_name", "difficulty", "mission_name", "version",
                       "save_version", "in_game_time_seconds", "timestamp", "outpost_count", "is_autosave"});
    stream.Seek(0, 0);
    Marrowlance::CampaignMissionSaveInfo readMission;
    {
        Vant::TextSerializer reader(stream, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.Serialize(&readMission));
    }
    EXPECT_TRUE(readMission.campaign_id == mission.campaign_id);
    EXPECT_EQ(readMission.map_stream_name, "map.bin");
    EXPECT_EQ(readMission.timestamp, mission.timestamp);
    EXPECT_EQ(readMission.outpost_count, -2);
    EXPECT_TRUE(readMission.is_autosave);

    Marrowlance::UserCampaignSaveInfo user;
    Marrowlance::CampaignSaveInfo saves;
    saves.campaign_id = mission.campaign_id;
    saves.saves.push_back(UtfString("slot1"));
    saves.saves.push_back(UtfString("slot2"));
    user.campaigns[saves.campaign_id] = saves;
    const Marrowlance::CampaignId other{UtfString("campaigns/b.campaign"), 10};
    user.campaigns[other].campaign_id = other;
    MemoryStream userStream;
    {
        Vant::TextSerializer writer(userStream, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.Serialize(&user));
    }
    userStream.Seek(0, 0);
    Marrowlance::UserCampaignSaveInfo readUser;
    {
        Vant::TextSerializer reader(userStream, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.Serialize(&readUser));
    }
    ASSERT_EQ(readUser.campaigns.size(), 2u);
    ASSERT_EQ(readUser.campaigns.count(mission.campaign_id), 1u);
    const Marrowlance::CampaignSaveInfo& readSaves = readUser.campaigns.find(mission.campaign_id)->second;
    ASSERT_EQ(readSaves.saves.size(), 2u);
    EXPECT_EQ(readSaves.saves[1], "slot2");
    EXPECT_TRUE(readUser.campaigns.find(other)->second.saves.empty());

    const Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Marrowlance::RegisterCampaignTypes(*Vant::TypeRegistry::GetInstance());
    for (const char* name : {"CampaignSaveInfo", "UserCampaignSaveInfo", "CampaignMissionSaveInfo",
                             "UserGlobalInventory", "ResourceValue", "PlayerCollection", "PlayerInfo"})
        EXPECT_NE(registry.FindType(Vant::MakeTypeHash(name)), nullptr) << name;
}

// A folder of definition files read by a resource manager with the game's plugins.
class GameDefinitionFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("VANT_TEST_TMP");
        m_folder = std::string(root ? root : "/tmp") + "/game_definitions_" + std::to_string(::getpid());
        std::system(("rm -rf '" + m_folder + "'").c_str());
        ::mkdir(m_folder.c_str(), 0755);
        ::mkdir((m_folder + "/campaigns").c_str(), 0755);
        ::mkdir((m_folder + "/difficulties").c_str(), 0755);
        ::mkdir((m_folder + "/missions").c_str(), 0755);
        ::mkdir((m_folder + "/biomes").c_str(), 0755);
        ::mkdir((m_folder + "/loot").c_str(), 0755);
        CampaignDef story;
        story.startup_mission_name = "story/first";
        story.startup_mission_def = "missions/story/first.mission";
        story.research_tree = "research/story";
        story.continue_disabled = true;
        story.side_missions.emplace_back(Vant::UtfStringView("side"));
        story.side_missions.back().status = 1;
        MemoryStream stream;
        {
            Vant::TextSerializer writer(stream, Vant::Serializer::kWriting);
            ASSERT_TRUE(writer.Serialize(*writer.GetRegistry().GetType<CampaignDef>(), &story));
        }
        Write("campaigns/story.campaign", TextOfStream(stream));
        Write("campaigns/bad.campaign", "CampaignDef\n{\n\tresearch_tree \"x\n");
        Write("difficulties/normal.difficulty", "DifficultyDef\n{\n\tname \"normal\"\n}\n");
        Write("missions/sandbox.mission", "MissionDef\n{\n\tbiomes sandbox\n\tmap_size 1\n}\n");
        Write("biomes/sandbox.biome", "BiomeDef\n{\n\tresources \"water,ore\"\n}\n");
        Write("loot/default.container", "ContainerInfo\n{\n\ttypes_to_select 2\n}\n");
        ASSERT_TRUE(m_vfs
                        .MountSync("", Vant::SharedPtr<Vant::VfsArchive>(
                                           std::make_shared<Vant::VfsNativeArchive>(m_folder.c_str())))
                        .Succeeded());
        m_manager.Init(&m_vfs, 2);
        Vant::ResourceManager::SetInstance(&m_manager);
        Vant::ResourceManagerPluginSink sink(m_manager);
        testing::internal::CaptureStdout();
        Marrowlance::RegisterResourcePlugins(sink);
        m_manager.InitializePlugins();
        m_log = testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        Vant::ResourceManager::SetInstance(nullptr);
        m_manager.Shutdown();
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(m_folder + "/" + path) << text; }
    Vant::ResourcePlugin* CampaignPlugin() { return m_manager.GetPlugin(CampaignDef::GetStaticType()); }

    std::string m_folder;
    Vant::Vfs m_vfs;
    Vant::ResourceManager m_manager;
    std::string m_log;
};

TEST_F(GameDefinitionFiles, ACampaignStartsFromItsDefinition) {
    SelectedDifficulty selected("normal");
    ASSERT_TRUE(CampaignPlugin());
    EXPECT_FALSE(CampaignPlugin()->FindResource(Vant::StringHash("campaigns/bad.campaign")));
    CampaignState state;
    SignedInProfile signedIn;
    ASSERT_TRUE(Marrowlance::CreateCampaignState(&signedIn.profile, "campaigns/story.campaign", "ignored", state));
    ASSERT_EQ(state.mission_state.missions.size(), 2u);
    EXPECT_EQ(state.mission_state.current_mission, "story/first");
    EXPECT_EQ(state.GetCurrentMission()->resource_name, "missions/story/first.mission");
    EXPECT_EQ(state.mission_state.missions[1].mission_name, "side");
    EXPECT_EQ(state.mission_state.missions[1].status, 3);
    EXPECT_EQ(state.research_tree, "research/story");
    EXPECT_EQ(state.startup_mission_name, "story/first");
    EXPECT_TRUE(state.continue_disabled);
    EXPECT_TRUE(state.IsAtStartupMission());
    state.mission_state.SetCurrentMission("side");
    EXPECT_FALSE(state.IsAtStartupMission());
    EXPECT_TRUE(state.difficulty.Is<DifficultyDefHolder>());
    EXPECT_FALSE(state.difficulty.GetIf<DifficultyDefHolder>()->IsEmpty());
}

TEST_F(GameDefinitionFiles, ParseReparseAndAFileFoundAgain) {
    Vant::ResourcePlugin* plugin = CampaignPlugin();
    ASSERT_TRUE(plugin);
    const Vant::StringHash story("campaigns/story.campaign");
    const Vant::SharedPtr<Vant::Resource> before = plugin->FindResource(story);
    ASSERT_TRUE(before);

    MemoryStream bad = StreamOfText("CampaignDef\n{\n\tresearch_tree \"x\n");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(plugin->Parse(bad, "campaigns/story.campaign", true));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(plugin->FindResource(story), before) << "a failed read keeps the resource";

    MemoryStream none = StreamOfText("CampaignDef\n{\n}\n");
    plugin->Reparse(none, "campaigns/never.campaign");
    EXPECT_FALSE(plugin->FindResource(Vant::StringHash("campaigns/never.campaign")));

    plugin->OnFileFound("campaigns/story.campaign");
    m_manager.WaitForWorker(100);
    const Vant::SharedPtr<Vant::Resource> after = plugin->FindResource(story);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before) << "a file found again replaces the resource of its name";
}

TEST_F(GameDefinitionFiles, DefinitionKindsDependOnExactlyTheirExtensions) {
    std::size_t count = 0;
    const Marrowlance::GameDefinitionKind* kinds = Marrowlance::GetGameDefinitionKinds(count);
    ASSERT_EQ(count, 4u);
    struct Row {
        const char* extension;
        const char* first;
        const char* second;
    };
    const Row expected[] = {{"biome", "ent", "material"},
                            {"mission", nullptr, nullptr},
                            {"campaign", nullptr, nullptr},
                            {"container", "ent", nullptr}};
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_STREQ(kinds[i].extension, expected[i].extension);
        EXPECT_EQ(kinds[i].dependencies[0] == nullptr, expected[i].first == nullptr) << i;
        if (expected[i].first) {
            EXPECT_STREQ(kinds[i].dependencies[0], expected[i].first);
        }
        EXPECT_EQ(kinds[i].dependencies[1] == nullptr, expected[i].second == nullptr) << i;
        if (expected[i].second) {
            EXPECT_STREQ(kinds[i].dependencies[1], expected[i].second);
        }
    }
    for (Vant::TypeHash type : {Marrowlance::BiomeDef::GetStaticType(), Marrowlance::MissionDef::GetStaticType(),
                                CampaignDef::GetStaticType(), Marrowlance::ContainerInfo::GetStaticType()}) {
        Vant::ResourcePlugin* plugin = m_manager.GetPlugin(type);
        ASSERT_TRUE(plugin);
        EXPECT_EQ(plugin->GetFlags(), 13u);
    }
    // The definition files of every kind are read as they are found.
    const auto* mission =
        static_cast<const Marrowlance::MissionDef*>(m_manager.GetPlugin(Marrowlance::MissionDef::GetStaticType())
                                                        ->FindResource(Vant::StringHash("missions/sandbox.mission"))
                                                        .get());
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->biomes, "sandbox");
    const auto* biome =
        static_cast<const Marrowlance::BiomeDef*>(m_manager.GetPlugin(Marrowlance::BiomeDef::GetStaticType())
                                                      ->FindResource(Vant::StringHash("biomes/sandbox.biome"))
                                                      .get());
    ASSERT_TRUE(biome);
    EXPECT_EQ(biome->resources.size(), 2u);
    const auto* loot =
        static_cast<const Marrowlance::ContainerInfo*>(m_manager.GetPlugin(Marrowlance::ContainerInfo::GetStaticType())
                                                           ->FindResource(Vant::StringHash("loot/default.container"))
                                                           .get());
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->types_to_select, 2u);
    Vant::ResourcePlugin* campaigns = CampaignPlugin();
    ASSERT_TRUE(campaigns);
    EXPECT_TRUE(campaigns->HandlesExtension(Vant::ResourcePlugin::HashExtensionOf("x.campaign")));
    EXPECT_TRUE(campaigns->GetExtensionDependencies(Vant::ResourcePlugin::HashExtensionOf("x.campaign")).empty());
    ASSERT_TRUE(m_manager.GetPlugin(DifficultyDef::GetStaticType()));
    EXPECT_EQ(m_manager.GetPlugin(DifficultyDef::GetStaticType())->GetFlags(), 9u);
}

TEST(DefinitionSerialize, CampaignLootAndCostSetsHaveDefaults) {
    struct Case {
        const char* text;
        const char* chest;
        const char* costs;
    };
    const Case cases[] = {
        {"CampaignDef\n{\n}\n", "scripts/loot_containers/default.container", "default"},
        {"CampaignDef\n{\n\tchest_info \"scripts/loot_containers/hard.container\"\n\tbuilding_cost_info "
         "\"expensive\"\n}\n",
         "scripts/loot_containers/hard.container", "expensive"},
    };
    for (const Case& c : cases) {
        MemoryStream stream = StreamOfText(c.text);
        Vant::TextSerializer reader(stream, Vant::Serializer::kReading);
        CampaignDef def;
        ASSERT_TRUE(reader.Serialize(&def)) << c.text;
        EXPECT_EQ(def.chest_info, c.chest);
        EXPECT_EQ(def.building_cost_info, c.costs);
    }
}

TEST(DefinitionSerialize, TheRecordIsBuiltOnceWhereMissingAndReusedWhereFiled) {
    const std::string text = "CampaignDef\n{\n\tresearch_tree \"research/a\"\n}\n";
    Vant::TypeRegistry own;
    ASSERT_EQ(own.FindType(CampaignDef::GetStaticType()), nullptr);
    const std::size_t empty = own.GetTypeCount();
    const Vant::Type* built = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        MemoryStream stream = StreamOfText(text);
        Vant::TextSerializer reader(stream, Vant::Serializer::kReading, &own);
        CampaignDef def;
        ASSERT_TRUE(reader.Serialize(&def)) << pass;
        EXPECT_EQ(def.research_tree, "research/a");
        const Vant::Type* filed = own.FindType(CampaignDef::GetStaticType());
        ASSERT_NE(filed, nullptr);
        EXPECT_TRUE(filed->HasFlags(Vant::TypeFlags::HasFields));
        if (pass == 0) {
            built = filed;
            EXPECT_GT(own.GetTypeCount(), empty);
        }
        EXPECT_EQ(filed, built) << "a second read files no second record";
    }
    const std::size_t afterFirst = own.GetTypeCount();
    MemoryStream again = StreamOfText(text);
    Vant::TextSerializer reader(again, Vant::Serializer::kReading, &own);
    CampaignDef def;
    EXPECT_TRUE(reader.Serialize(&def));
    EXPECT_EQ(own.GetTypeCount(), afterFirst);

    // The process registry holds the record already: nothing is added there.
    Vant::TypeRegistry& process = *Vant::TypeRegistry::GetInstance();
    process.GetType<CampaignDef>();
    const std::size_t filed = process.GetTypeCount();
    MemoryStream plain = StreamOfText(text);
    Vant::TextSerializer processReader(plain, Vant::Serializer::kReading);
    CampaignDef viaProcess;
    EXPECT_TRUE(processReader.Serialize(&viaProcess));
    EXPECT_EQ(process.GetTypeCount(), filed);

    // Broken text and a null object fail without touching what was there.
    MemoryStream broken = StreamOfText("CampaignDef\n{\n\tresearch_tree \"x\n");
    Vant::TextSerializer brokenReader(broken, Vant::Serializer::kReading, &own);
    CampaignDef kept;
    kept.script = "kept";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(brokenReader.Serialize(&kept));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(kept.script, "kept");
    EXPECT_FALSE(brokenReader.Serialize(static_cast<CampaignDef*>(nullptr)));
}

TEST(GameComponents, RegistrationKeepsAManagerTheWorldHasAndIsHarmlessTwice) {
    Vant::World world;
    Vant::SharedPtr<Vant::ComponentManagerBase> own = Vant::ComponentManagerBase::Create();
    world.RegisterComponentManager<Vant::TimerComponent>(own);
    Marrowlance::RegisterComponents(world);
    EXPECT_EQ(world.GetEcs().FindComponentManager(Vant::TypeHashOf<Vant::TimerComponent>()), own.get());
    Vant::ComponentManagerBase* tower =
        world.GetEcs().FindComponentManager(Vant::TypeHashOf<Marrowlance::TowerComponent>());
    ASSERT_TRUE(tower);
    EXPECT_TRUE(world.GetEcs().FindComponentManager(Vant::TypeHashOf<Vant::LogicTimeDelta>()));
    Marrowlance::RegisterComponents(world);
    EXPECT_EQ(world.GetEcs().FindComponentManager(Vant::TypeHashOf<Marrowlance::TowerComponent>()), tower);
}

} // namespace CampaignAndDifficultyTest
