#include "marrowlance/app/GameplayServices.h"

#include "marrowlance/app/CampaignSaveManager.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/GameplayState.h"

namespace Marrowlance {

GameplayServices::~GameplayServices() = default;

bool GameplayServices::AcquireRenderView(GameplayState& state) {
    if (!state.HasGuiScene())
        return false;
    return state.GetRenderingState() || state.AcquireRenderingAccess();
}

void GameplayServices::UpdatePlatform(float) {}
bool GameplayServices::IsPlatformOverlayActive() { return false; }
void GameplayServices::DispatchInputs() {}
void GameplayServices::UpdateActionContext(float) {}
bool GameplayServices::GetTimeWarpFactor(Vant::World&, float&) { return false; }

void GameplayServices::SetSlotShown(std::int32_t, Vant::World*, bool) {}
bool GameplayServices::IsSlotGuiBusy(std::int32_t) { return false; }
void GameplayServices::RefreshSlotTexts(std::int32_t) {}
void GameplayServices::AttachCompositor(std::int32_t, Vant::World*, Vant::UtfStringView) {}
void GameplayServices::SyncSlotGui(std::int32_t, Vant::World*, float) {}
void GameplayServices::ReleaseSlot(std::int32_t, Vant::World*) {}

Vant::UtfString GameplayServices::GetMenuScreen(PauseMenuId) { return Vant::UtfString(); }
void GameplayServices::OpenMenuScreen(PauseMenuId, Vant::UtfStringView) {}
void GameplayServices::CloseMenuScreens(PauseMenuId) {}
void GameplayServices::SetMenuPauseFlag(PauseMenuId, bool) {}

void GameplayServices::SetSceneHidden(bool) {}
void GameplayServices::DownloadAllItems() {}
std::int32_t GameplayServices::RegisterCursor(Vant::UtfStringView, float) { return -1; }
void GameplayServices::SetCurrentCursor(std::int32_t) {}
void GameplayServices::ReleaseCursor(std::int32_t) {}
bool GameplayServices::IsKeyboardAndMouseDevice() { return true; }
void GameplayServices::CreatePauseMenu(GameplayState&) {}
void GameplayServices::CreatePostWorldPauseMenu(GameplayState&) {}
void GameplayServices::LoadMap(GameplayState&) {}
void GameplayServices::GenerateMap(GameplayState&) {}
bool GameplayServices::IsStreamingConnected() { return false; }
void GameplayServices::WriteLoadingProfile(Vant::UtfStringView) {}
void GameplayServices::AddResourceListeners(GameplayState&) {}
void GameplayServices::RemoveResourceListeners(GameplayState&) {}
void GameplayServices::AddLocalizationListener(GameplayState&) {}
void GameplayServices::RemoveLocalizationListener(GameplayState&) {}
void GameplayServices::FlashWindow() {}
void GameplayServices::ReleaseMusicHold(Vant::World*) {}
void GameplayServices::RemovePauseMapper() {}
void GameplayServices::SetDictionaryVariable(Vant::UtfStringView, Vant::UtfStringView) {}

Vant::UtfString GameplayServices::SaveMission(GameplayState&, const CampaignId&, Vant::UtfStringView) {
    return Vant::UtfString();
}

void GameplayServices::LoadOrCreateCampaignState(const Vant::UserGameProfile* profile, const CampaignId& id,
                                                 Vant::UtfStringView saveName, CampaignState& out) {
    Marrowlance::LoadOrCreateCampaignState(CampaignSaveManager::GetInstance(), profile, id, saveName, out);
}

void GameplayServices::ForgetMission(Vant::World*, Vant::UtfStringView) {}
void GameplayServices::GoToNextMap(GameplayState&, Vant::UtfStringView, std::int32_t, bool) {}
void GameplayServices::ConvertBinarySaveToText(Vant::UtfStringView) {}
void GameplayServices::DumpMapLayout(Vant::World*, const Vant::Vector<Vant::UtfString>&) {}

} // namespace Marrowlance
