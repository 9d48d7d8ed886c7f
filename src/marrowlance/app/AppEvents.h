#pragma once

#include "engine/vant/app/framework/BenchmarkResults.h"
#include "marrowlance/app/CampaignState.h"
#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {
class UserGameProfile;
} // namespace Vant

namespace Marrowlance {

// The startup logos have run to their end, or were skipped.
struct StartupLogosFinishedEvent {};

// Any part asks the controller to replace the main state with the main menu.
struct EnterMenuStateRequest {
    const Vant::UserGameProfile* m_profile = nullptr;
};

// Any part asks the controller to replace the main state with a game of the campaign.
struct EnterGameplayStateRequest {
    const Vant::UserGameProfile* m_profile = nullptr;
    CampaignState m_campaignState;
};

// The signed-in user went away: sign in again.
struct EnterSignInStateRequest {};

// The process is suspended, and resumed; the gameplay state pauses and resumes on them.
struct SuspendEvent {};
struct ResumeEvent {};

// A benchmark run ended with results; the gameplay state shows them.
struct BenchmarkEndEvent {
    Vant::BenchmarkResults m_results;
};

// The running game loads that save of the campaign.
struct LoadGameStateRequest {
    CampaignId m_campaignId;
    Vant::UtfString m_saveName;
};

// How a game started from the menus begins: a new game of a campaign (the campaign file's resource
// name; the mission is used only when no definition of that campaign is loaded) or a stored game
// (the campaign run and its save).
struct NewGameDescriptor {
    enum Kind : std::int32_t { kNewCampaign = 1, kFromSave = 2 };
    Kind kind = kNewCampaign;
    Vant::UtfString campaignResource;
    Vant::UtfString missionName;
    CampaignId campaignId;
    Vant::UtfString saveName;
};

// The menus leave for gameplay with that start; the streaming flag is the new game's.
struct LeaveToGamplayStateRequest {
    NewGameDescriptor m_descriptor;
    bool m_withStreaming = false;
};

// The running game saves under that name (empty: an autosave name).
struct SaveCurrentCampaignRequest {
    Vant::UtfString m_saveName;
};

// The running game moves on to the named map.
struct GoToNextMapRequest {
    Vant::UtfString m_name;
    std::int32_t m_intArg = 0;
    bool m_flagArg = false;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::StartupLogosFinishedEvent, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::EnterMenuStateRequest, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::EnterGameplayStateRequest, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::EnterSignInStateRequest, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::SuspendEvent, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::ResumeEvent, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::BenchmarkEndEvent, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::LoadGameStateRequest, Vant::EventQueueBuses::None);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::LeaveToGamplayStateRequest, Vant::EventQueueBuses::None);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::SaveCurrentCampaignRequest, Vant::EventQueueBuses::None);
VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::GoToNextMapRequest, Vant::EventQueueBuses::Framework);
