#include "marrowlance/app/CampaignState.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <functional>
#include <string_view>

#include "engine/vant/app/framework/PlayerInfo.h"
#include "marrowlance/app/CampaignDef.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/CompositeTypeHooks.h"
#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/serialization/DatabaseSerialization.h"
#include "vuz/vant/serialization/TextSerializer.h"
#include "vuz/vant/user/UserGameProfile.h"

// The engine strings make these records non-standard-layout; without virtual bases the offsets are
// still fixed, and GCC computes them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::MapUrl> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::MapUrl;
        type.AddField<UtfString>("mission_name", offsetof(MapUrl, mission_name));
        type.AddField<UtfString>("resource_name", offsetof(MapUrl, resource_name));
        type.AddField<UtfString>("save_path", offsetof(MapUrl, save_path));
        type.AddField<bool>("save", offsetof(MapUrl, save));
        type.AddField<Optional<Math::Vector3>>("mamap_coords", offsetof(MapUrl, mamap_coords));
        type.AddField<std::int32_t>("status", offsetof(MapUrl, status));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::CampaignId> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::CampaignId;
        type.AddField<UtfString>("campaign_name", offsetof(CampaignId, campaign_name));
        type.AddField<std::uint64_t>("timestamp", offsetof(CampaignId, timestamp));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::CampaignSaveInfo> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::CampaignSaveInfo;
        type.AddField<Vector<UtfString>>("saves", offsetof(CampaignSaveInfo, saves));
        type.AddField<Marrowlance::CampaignId>("campaign_id", offsetof(CampaignSaveInfo, campaign_id));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::UserCampaignSaveInfo> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::UserCampaignSaveInfo;
        type.AddField<decltype(UserCampaignSaveInfo::campaigns)>("campaigns",
                                                                 offsetof(UserCampaignSaveInfo, campaigns));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::CampaignMissionSaveInfo> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::CampaignMissionSaveInfo;
        type.AddField<Marrowlance::CampaignId>("campaign_id", offsetof(CampaignMissionSaveInfo, campaign_id));
        type.AddField<UtfString>("save_name", offsetof(CampaignMissionSaveInfo, save_name));
        type.AddField<UtfString>("map_stream_name", offsetof(CampaignMissionSaveInfo, map_stream_name));
        type.AddField<UtfString>("difficulty", offsetof(CampaignMissionSaveInfo, difficulty));
        type.AddField<UtfString>("mission_name", offsetof(CampaignMissionSaveInfo, mission_name));
        type.AddField<UtfString>("version", offsetof(CampaignMissionSaveInfo, version));
        type.AddField<std::uint64_t>("save_version", offsetof(CampaignMissionSaveInfo, save_version));
        type.AddField<std::uint64_t>("in_game_time_seconds", offsetof(CampaignMissionSaveInfo, in_game_time_seconds));
        type.AddField<std::uint64_t>("timestamp", offsetof(CampaignMissionSaveInfo, timestamp));
        type.AddField<std::int32_t>("outpost_count", offsetof(CampaignMissionSaveInfo, outpost_count));
        type.AddField<bool>("is_autosave", offsetof(CampaignMissionSaveInfo, is_autosave));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::UserGlobalInventory> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::UserGlobalInventory;
        type.AddField<Set<UtfString>>("unlocked_items", offsetof(UserGlobalInventory, unlocked_items));
        type.AddField<Set<UtfString>>("unlocked_buildings", offsetof(UserGlobalInventory, unlocked_buildings));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::ResourceValue> {
    static void Extend(Type& type, TypeRegistry&) {
        type.AddField<std::int64_t>("value", offsetof(Marrowlance::ResourceValue, value));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::MapsState> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::MapsState;
        type.AddField<UtfString>("current_mission", offsetof(MapsState, current_mission));
        type.AddField<Vector<Marrowlance::MapUrl>>("removed_missions", offsetof(MapsState, removed_missions));
        type.AddField<Vector<Marrowlance::MapUrl>>("missions", offsetof(MapsState, missions));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::CampaignState> {
    static void Extend(Type& type, TypeRegistry& registry) {
        using Marrowlance::CampaignState;
        RegisterDatabaseTypes(registry);
        Marrowlance::RegisterDifficultyTypes(registry);
        RegisterPlayerCollectionType(registry);
        type.AddField<PlayerCollection>("player_collection", offsetof(CampaignState, player_collection));
        type.AddField<Marrowlance::MapsState>("mission_state", offsetof(CampaignState, mission_state));
        type.AddField<Marrowlance::CampaignId>("campaignName", offsetof(CampaignState, campaignName));
        type.AddField<UtfString>("startup_mission_name", offsetof(CampaignState, startup_mission_name));
        type.AddField<UtfString>("research_tree", offsetof(CampaignState, research_tree));
        type.AddField<bool>("with_streaming", offsetof(CampaignState, with_streaming));
        type.AddField<Marrowlance::CampaignDifficulty>("difficulty", offsetof(CampaignState, difficulty));
        type.AddField<Database>("campaign_database", offsetof(CampaignState, campaign_database));
        type.AddField<bool>("continue_disabled", offsetof(CampaignState, continue_disabled));
        type.AddField<bool>("discoverable_system_enabled", offsetof(CampaignState, discoverable_system_enabled));
        type.AddField<bool>("planetary_jump_enabled", offsetof(CampaignState, planetary_jump_enabled));
        type.AddField<bool>("conditional_loot", offsetof(CampaignState, conditional_loot));
        type.AddField<float>("creatures_base_difficulty", offsetof(CampaignState, creatures_base_difficulty));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::CampaignState);
VANT_INSTANTIATE_TYPE(Marrowlance::MapUrl);
VANT_INSTANTIATE_TYPE(Marrowlance::MapsState);
VANT_INSTANTIATE_TYPE(Marrowlance::CampaignId);
VANT_INSTANTIATE_TYPE(Marrowlance::CampaignSaveInfo);
VANT_INSTANTIATE_TYPE(Marrowlance::UserCampaignSaveInfo);
VANT_INSTANTIATE_TYPE(Marrowlance::CampaignMissionSaveInfo);
VANT_INSTANTIATE_TYPE(Marrowlance::UserGlobalInventory);
VANT_INSTANTIATE_TYPE(Marrowlance::ResourceValue);

namespace Marrowlance {

namespace {

constexpr const char* kCampaignStateLocation = "marrowlance/user/CampaignState";

template <class Maps> auto* FindMissionIn(Maps& maps, Vant::UtfStringView name) {
    for (auto& map : maps.missions)
        if (map.mission_name == name)
            return &map;
    for (auto& map : maps.removed_missions)
        if (map.mission_name == name)
            return &map;
    return static_cast<decltype(&maps.missions[0])>(nullptr);
}

bool IsInlineDifficultyName(const Vant::UtfString& name) { return name == "custom" || name == "random"; }

} // namespace

Vant::UtfString CampaignId::ToString() const {
    return campaign_name + "@" + Vant::UtfString::Format("%llu", static_cast<unsigned long long>(timestamp));
}

std::size_t CampaignIdHash::operator()(const CampaignId& id) const {
    return std::hash<std::string_view>()(std::string_view(id.campaign_name.c_str(), id.campaign_name.size())) ^
           std::hash<std::uint64_t>()(id.timestamp);
}

Vant::UtfString CampaignMissionSaveInfo::GetPlayTimeText(Vant::UtfStringView dayLabel) const {
    const std::uint64_t days = in_game_time_seconds / 86400;
    const std::uint64_t rest = in_game_time_seconds % 86400;
    return Vant::UtfString::Format("%s: %d, %d:%d", Vant::UtfString(dayLabel).c_str(), static_cast<int>(days),
                                   static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60));
}

Vant::UtfString CampaignMissionSaveInfo::GetDateText() const {
    const std::time_t seconds = static_cast<std::time_t>(timestamp / 10000000);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return Vant::UtfString();
    return Vant::UtfString::Format("%02d/%02d/%d %02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                                   local.tm_hour, local.tm_min);
}

void MapUrl::SetMissionResource(Vant::UtfStringView nameOrPath) {
    const Vant::UtfString text(nameOrPath);
    if (std::string_view(text.c_str(), text.size()).find(".mission") == std::string_view::npos)
        resource_name = Vant::UtfString::Format("missions/%s.mission", text.c_str());
    else
        resource_name = text;
    save = false;
}

MapUrl* MapsState::FindMission(Vant::UtfStringView name) { return FindMissionIn(*this, name); }

const MapUrl* MapsState::FindMission(Vant::UtfStringView name) const { return FindMissionIn(*this, name); }

void MapsState::AddMission(const MapUrl& map) {
    missions.push_back(map);
    missions.back().status = static_cast<std::int32_t>(MissionStatus::None);
}

void MapsState::SetCurrentMission(Vant::UtfStringView name) {
    if (FindMission(name))
        current_mission = Vant::UtfString(name);
}

CampaignState::CampaignState() { difficulty.Emplace<DifficultyDefHolder>(); }
CampaignState::CampaignState(const CampaignState& other) = default;
CampaignState::CampaignState(CampaignState&& other) noexcept = default;
CampaignState& CampaignState::operator=(const CampaignState& other) = default;
CampaignState& CampaignState::operator=(CampaignState&& other) noexcept = default;
CampaignState::~CampaignState() = default;

void CampaignState::ApplyCampaignDef(const CampaignDef* def) {
    if (def) {
        for (const MapUrl& map : def->side_missions)
            mission_state.AddMission(map);
        continue_disabled = def->continue_disabled;
        research_tree = def->research_tree;
        startup_mission_name = def->startup_mission_name;
        discoverable_system_enabled = def->discoverable_system_enabled;
        conditional_loot = def->conditional_loot;
    }
    if (difficulty.Is<DifficultyDef>())
        return;
    if (const DifficultyDefHolder* holder = difficulty.GetIf<DifficultyDefHolder>(); holder && !holder->IsEmpty())
        return;
    const DifficultyPlugin* plugin = GetDifficultyPlugin();
    if (!plugin)
        return;
    const Vant::UtfString& selected = plugin->GetSelectedDifficultyName();
    const DifficultyDef& current = plugin->GetCurrentDifficulty();
    const Vant::SharedPtr<DifficultyDef> named = plugin->FindDifficulty(selected);
    // A selected name without a loaded file has nothing to refer to: the campaign keeps the working
    // copy as its own.
    const bool flagsDiffer = named && named->hardcore != current.hardcore;
    if (!named || IsInlineDifficultyName(selected) || flagsDiffer) {
        DifficultyDef& own = difficulty.Emplace<DifficultyDef>(current);
        own.is_default = flagsDiffer;
        return;
    }
    difficulty.Emplace<DifficultyDefHolder>().SetResource(named);
}

const CampaignDef* CampaignState::GetCampaignDef() const {
    Vant::ResourceManager* manager = Vant::ResourceManager::GetInstance();
    if (!manager)
        return nullptr;
    const Vant::SharedPtr<Vant::Resource> resource =
        manager->GetResource(Vant::StringHash(campaignName.campaign_name), CampaignDef::GetStaticType(), true);
    // The manager keeps the definition alive.
    return static_cast<const CampaignDef*>(resource.get());
}

const DifficultyDef* CampaignState::GetDifficultyDef() const {
    if (const DifficultyDef* own = difficulty.GetIf<DifficultyDef>())
        return own;
    if (const DifficultyDefHolder* holder = difficulty.GetIf<DifficultyDefHolder>())
        return holder->Get();
    return nullptr;
}

void CampaignState::CopyDifficulty(const DifficultyDef& def) {
    // `def` may be the inline definition itself: copy it before the variant replaces it.
    const DifficultyDef copy(def);
    difficulty.Emplace<DifficultyDef>(copy);
}

bool CampaignState::IsAtStartupMission() const {
    const CampaignDef* def = GetCampaignDef();
    if (!def)
        return true;
    // A current mission missing from the lists is no mission of the campaign at all.
    const MapUrl* current = GetCurrentMission();
    return current && current->mission_name == def->startup_mission_name;
}

CampaignId MakeCampaignId(Vant::UtfStringView campaignName) {
    static std::atomic<std::uint64_t> last{0};
    std::uint64_t now = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    // Two campaigns of one definition must differ even when the clock has not moved.
    std::uint64_t previous = last.load();
    while (true) {
        const std::uint64_t next = now > previous ? now : previous + 1;
        if (last.compare_exchange_weak(previous, next)) {
            now = next;
            break;
        }
    }
    CampaignId id;
    id.campaign_name = Vant::UtfString(campaignName);
    id.timestamp = now;
    return id;
}

UserGlobalInventory& GetOrCreateGlobalInventory(Vant::LinearEcs& store) {
    const Vant::TypeHash type = Vant::TypeHashOf<UserGlobalInventory>();
    if (void* known = Vant::FindFirstComponent(store, type))
        return *static_cast<UserGlobalInventory*>(known);
    Vant::TypeRegistry::GetInstance()->GetType<UserGlobalInventory>();
    const UserGlobalInventory empty;
    return *static_cast<UserGlobalInventory*>(Vant::AddComponentOnNewEntity(store, type, &empty));
}

bool CreateCampaignState(const Vant::UserGameProfile* profile, Vant::UtfStringView campaignName,
                         Vant::UtfStringView missionName, Vant::UtfStringView missionResource, CampaignState& out) {
    // Only a signed-in player can start a campaign: the campaign keeps their information.
    const Vant::User user = profile ? profile->GetUser() : Vant::User();
    if (!user.IsValid())
        return false;
    const Vant::PlayerInfo player(user, true);
    CampaignState state;
    state.campaignName = MakeCampaignId(campaignName);
    const CampaignDef* def = state.GetCampaignDef();
    MapUrl startup(def ? Vant::UtfStringView(def->startup_mission_name) : missionName);
    startup.SetMissionResource(def ? Vant::UtfStringView(def->startup_mission_def) : missionResource);
    if (startup.mission_name.empty())
        return false;
    state.mission_state.AddMission(startup);
    state.mission_state.SetCurrentMission(startup.mission_name);
    state.ApplyCampaignDef(def);
    Vant::TypeRegistry::GetInstance()->GetType<Vant::PlayerInfo>();
    if (!Vant::AddComponentOnNewEntity(state.player_collection.components, Vant::TypeHashOf<Vant::PlayerInfo>(),
                                       &player))
        return false;
    out = std::move(state);
    return true;
}

bool CreateCampaignState(const Vant::UserGameProfile* profile, Vant::UtfStringView campaignName,
                         Vant::UtfStringView missionName, CampaignState& out) {
    return CreateCampaignState(profile, campaignName, missionName, missionName, out);
}

CampaignState LoadCampaignState(Vant::SeekableStream& stream) {
    CampaignState state;
    Vant::TextSerializer serializer(stream, Vant::Serializer::kReading);
    const Vant::Type* type = serializer.GetRegistry().GetType<CampaignState>();
    try {
        serializer.Serialize(*type, &state);
    } catch (const Vant::SerializeException&) {
        Vant::Log("Cannot load campaign save. Format is too old", kCampaignStateLocation);
    }
    return state;
}

bool SaveCampaignState(Vant::SeekableStream& stream, CampaignState& state) {
    Vant::TextSerializer serializer(stream, Vant::Serializer::kWriting);
    return serializer.Serialize(*serializer.GetRegistry().GetType<CampaignState>(), &state);
}

void RegisterCampaignTypes(Vant::TypeRegistry& registry) {
    registry.GetType<CampaignState>();
    registry.GetType<CampaignSaveInfo>();
    registry.GetType<UserCampaignSaveInfo>();
    registry.GetType<CampaignMissionSaveInfo>();
    registry.GetType<UserGlobalInventory>();
    registry.GetType<ResourceValue>();
}

} // namespace Marrowlance
