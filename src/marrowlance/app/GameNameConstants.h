#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Vant {
class StringHash;
} // namespace Vant

namespace Marrowlance {

// Names and texts that several areas of the game share: fixed at build time, never written.
namespace GameNames {

// Labels of the window-mode setting `full_screen`, by its value.
inline constexpr std::string_view kFullScreenDisplayKey = "gui/menu/settings/fullscreen";
inline constexpr std::string_view kFullScreenLabels[] = {"gui/menu/settings/windowed", "gui/menu/settings/fullscreen",
                                                         "gui/menu/settings/borderless_window"};
inline constexpr std::string_view kLowMediumHighLabels[] = {"gui/menu/settings/low", "gui/menu/settings/medium",
                                                            "gui/menu/settings/high"};
inline constexpr std::string_view kTwoOneZero[] = {"2", "1", "0"};

// Animation-graph parameters set by creature behaviours and unit AI.
inline constexpr std::string_view kAnimationParameters[] = {
    "burying_start",      "dashing_start",     "eating_start",
    "is_aggressive",      "is_attacking",      "is_attacking_melee",
    "is_attacking_range", "is_burying",        "is_cooldown",
    "is_dashing",         "is_dead",           "is_digging_down",
    "is_digging_up",      "is_eating",         "is_gliding",
    "is_growing_cocoon",  "is_hiding",         "is_resurrecting",
    "is_rotating",        "is_shielding",      "is_sleeping",
    "is_special_attack",  "is_start_shooting", "is_teleporting",
    "is_unhiding",        "resurrect_start",   "sleeping_start",
    "teleporting_start"};

// Fields of objective records, and the separator of their lists.
inline constexpr std::string_view kObjectiveFields[] = {"id",
                                                        "unique_name_id",
                                                        "unique_parent_id_name",
                                                        "parent_objective_id",
                                                        "childs_objective_id",
                                                        "display_name",
                                                        "display_description",
                                                        "progress_current",
                                                        "progress_max",
                                                        "status",
                                                        "unit_blueprint_name"};
inline constexpr std::string_view kObjectiveSeparator = "|";

inline constexpr std::string_view kAiGroupIdError = "ERROR_AI_GROUD_ID";
inline constexpr std::string_view kAiFormationError = "formation_error";

// Stream voting.
inline constexpr std::string_view kStreamEventPrefix = "stream/event/";
inline constexpr std::string_view kStreamVoteFields[] = {"action",     "label", "lower_label",   "lower_timer",
                                                         "next_round", "timer", "current_votes", "votes"};
inline constexpr std::string_view kStreamErrors[] = {"STREAM_ERROR_ACTION_NAME", "STREAM_ERROR_DESC_NAME",
                                                     "STREAM_PARTICIPANT_INVALID_NAME", "STREAM_SCENE_INVALID_ID",
                                                     "STREAM_SCENE_INVALID_NAME"};
inline constexpr std::string_view kStreamVoteKeys[] = {"gui/hud/vote/community_voted", "gui/hud/vote/event_successful",
                                                       "gui/hud/vote/new_tap",         "gui/hud/vote/new_vote",
                                                       "gui/hud/vote/next_round",      "gui/hud/vote/time_left",
                                                       "gui/hud/vote/total_clicks",    "gui/hud/vote/total_votes"};

// Defaults of the Twitch settings; a setting that still holds one is not set.
inline constexpr std::string_view kTwitchChannelPlaceholder = "TWITCH_CHANNEL_DEFAULT_NAME";
inline constexpr std::string_view kTwitchOauthPlaceholder = "TWITCH_OAUTH_DEFAULT";

// Selection states of GUI items.
inline constexpr std::string_view kSelectionStates[] = {"neutral",         "neutral_selected", "active",
                                                        "active_selected", "disabled",         "disabled_selected"};

// A 128-bit value whose four 32-bit words are all set.
inline constexpr std::int32_t kAllOnes128[4] = {-1, -1, -1, -1};

// The value of a Twitch setting, empty while it holds its placeholder.
std::string_view TwitchSettingValue(std::string_view value, std::string_view placeholder);

// Hashed names, with their texts recorded: attack events, behaviour states, material parameters.
const Vant::StringHash& AttackStarted();
const Vant::StringHash& AttackEnded();
const Vant::StringHash& StateAggressive();
const Vant::StringHash& StateNotAggressive();
const Vant::StringHash& StateWander();
const Vant::StringHash& StateStunned();
const Vant::StringHash& StateDead();
const Vant::StringHash& BurningAmount();
const Vant::StringHash& DissolveAmount();
const Vant::StringHash& HealthAmount();

} // namespace GameNames

} // namespace Marrowlance
