#pragma once

#include <cstdint>

#include "engine/vant/app/framework/PlayerCollection.h"
#include "marrowlance/app/DifficultyDef.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Optional.h"
#include "vuz/vant/compat/Set.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Variant.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {
class LinearEcs;
class SeekableStream;
class UserGameProfile;
} // namespace Vant

namespace Marrowlance {

class CampaignDef;

// The same numbers the scripts see as MISSION_STATUS_*.
enum class MissionStatus : std::int32_t { Win = 0, Lose = 1, InProgress = 2, None = 3 };

// One campaign instance: its definition's name and the moment it was made.
struct CampaignId {
    Vant::UtfString campaign_name;
    std::uint64_t timestamp = 0;

    // "<campaign_name>@<timestamp>".
    Vant::UtfString ToString() const;
    bool operator==(const CampaignId& other) const {
        return timestamp == other.timestamp && campaign_name == other.campaign_name;
    }
};

struct CampaignIdHash {
    std::size_t operator()(const CampaignId& id) const;
};

// The saves of one campaign.
struct CampaignSaveInfo {
    Vant::Vector<Vant::UtfString> saves;
    CampaignId campaign_id;
};

// Every campaign of one user.
struct UserCampaignSaveInfo {
    Vant::UnorderedMap<CampaignId, CampaignSaveInfo, CampaignIdHash> campaigns;
};

// One saved game as the load menus show it.
struct CampaignMissionSaveInfo {
    CampaignId campaign_id;
    Vant::UtfString save_name;
    Vant::UtfString map_stream_name;
    Vant::UtfString difficulty;
    Vant::UtfString mission_name;
    Vant::UtfString version;
    std::uint64_t save_version = 0;
    std::uint64_t in_game_time_seconds = 0;
    // 100-nanosecond ticks since 1970-01-01 00:00 UTC.
    std::uint64_t timestamp = 0;
    std::int32_t outpost_count = 0;
    bool is_autosave = false;

    // "<dayLabel>: <days>, <hours>:<minutes>", no leading zeros.
    Vant::UtfString GetPlayTimeText(Vant::UtfStringView dayLabel) const;
    // "dd/mm/yyyy hh:mm" in local time.
    Vant::UtfString GetDateText() const;
};

// Unlocks that outlive a mission.
struct UserGlobalInventory {
    Vant::Set<Vant::UtfString> unlocked_items;
    Vant::Set<Vant::UtfString> unlocked_buildings;
};

// The profile's or the campaign's inventory (at most one), else a new entity with an empty one.
UserGlobalInventory& GetOrCreateGlobalInventory(Vant::LinearEcs& store);

// An amount of a gameplay resource.
struct ResourceValue {
    std::int64_t value = 0;
};

// One mission of the campaign's list.
struct MapUrl {
    MapUrl() = default;
    explicit MapUrl(Vant::UtfStringView missionName) : mission_name(missionName) {}

    // A bare name plays "missions/<name>.mission"; a path to a mission file is kept as it is.
    void SetMissionResource(Vant::UtfStringView nameOrPath);

    Vant::Optional<Vant::Math::Vector3> mamap_coords;
    Vant::UtfString mission_name;
    Vant::UtfString save_path;
    Vant::UtfString resource_name;
    std::int32_t status = static_cast<std::int32_t>(MissionStatus::None);
    float progress = -1.0f;
    bool save = false;
};

// The campaign's mission list.
struct MapsState {
    // "missions" first, then "removed_missions"; null when neither has the name.
    MapUrl* FindMission(Vant::UtfStringView name);
    const MapUrl* FindMission(Vant::UtfStringView name) const;
    // Appends a copy whose status is none.
    void AddMission(const MapUrl& map);
    // Only a mission of the lists can become current.
    void SetCurrentMission(Vant::UtfStringView name);

    Vant::Vector<MapUrl> missions;
    Vant::Vector<MapUrl> removed_missions;
    Vant::UtfString current_mission;
};

using CampaignDifficulty = Vant::Variant<DifficultyDefHolder, DifficultyDef>;

// Everything a running campaign keeps.
class CampaignState {
public:
    CampaignState();
    CampaignState(const CampaignState& other);
    CampaignState(CampaignState&& other) noexcept;
    CampaignState& operator=(const CampaignState& other);
    CampaignState& operator=(CampaignState&& other) noexcept;
    ~CampaignState();

    // Fills what the definition gives (a null one gives nothing) and settles the difficulty.
    void ApplyCampaignDef(const CampaignDef* def);
    // The campaign's definition; null when no such resource exists.
    const CampaignDef* GetCampaignDef() const;
    // The inline definition, else the one the holder refers to; null when neither holds one.
    const DifficultyDef* GetDifficultyDef() const;
    // The campaign's own copy of the difficulty from now on, taken from `def`.
    void CopyDifficulty(const DifficultyDef& def);
    bool IsAtStartupMission() const;
    const MapUrl* GetCurrentMission() const { return mission_state.FindMission(mission_state.current_mission); }

    bool with_streaming = false;
    Vant::PlayerCollection player_collection;
    MapsState mission_state;
    CampaignId campaignName;
    Vant::UtfString startup_mission_name;
    Vant::Database campaign_database;
    Vant::UtfString research_tree;
    bool continue_disabled = false;
    bool discoverable_system_enabled = true;
    bool conditional_loot = false;
    bool planetary_jump_enabled = true;
    float creatures_base_difficulty = 0.0f;
    CampaignDifficulty difficulty;
};

// A new id for a campaign of that definition; ids made in one run never repeat.
CampaignId MakeCampaignId(Vant::UtfStringView campaignName);

// A new campaign starting at the definition's first mission, or, without a definition, at the
// given mission; its player collection gets the PlayerInfo of the profile's user. False, with `out`
// untouched, when there is no mission to start at or no signed-in user (a null profile included).
bool CreateCampaignState(const Vant::UserGameProfile* profile, Vant::UtfStringView campaignName,
                         Vant::UtfStringView missionName, Vant::UtfStringView missionResource, CampaignState& out);
// The controller's form: the mission resource is derived from the mission name.
bool CreateCampaignState(const Vant::UserGameProfile* profile, Vant::UtfStringView campaignName,
                         Vant::UtfStringView missionName, CampaignState& out);

// A state read from a ".state" text; as far as it could be read when the text is too old or broken.
CampaignState LoadCampaignState(Vant::SeekableStream& stream);
// The text form of a state.
bool SaveCampaignState(Vant::SeekableStream& stream, CampaignState& state);

// Files the records of the campaign and save-info types; safe to call again.
void RegisterCampaignTypes(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::CampaignState);
VANT_EXTERN_TYPE(Marrowlance::MapUrl);
VANT_EXTERN_TYPE(Marrowlance::MapsState);
VANT_EXTERN_TYPE(Marrowlance::CampaignId);
VANT_EXTERN_TYPE(Marrowlance::CampaignSaveInfo);
VANT_EXTERN_TYPE(Marrowlance::UserCampaignSaveInfo);
VANT_EXTERN_TYPE(Marrowlance::CampaignMissionSaveInfo);
VANT_EXTERN_TYPE(Marrowlance::UserGlobalInventory);
VANT_EXTERN_TYPE(Marrowlance::ResourceValue);
