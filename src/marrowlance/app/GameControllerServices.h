#pragma once

#include <atomic>

#include "marrowlance/app/ControllerServices.h"
#include "vuz/vant/base/UniquePtr.h"

namespace Vant {
class Framework;
class InputDevicePort;
class SignIn;
class Vfs;
class PTree;
} // namespace Vant

namespace Marrowlance {

class GameGameplayServices;

// The controller's services in the running game, over the framework and the file system. Where the
// subsystem behind a service is not in the game yet, the service does what a run without it needs:
// GUI definitions are read from their files for their material names, the localisation dictionary
// counts as loaded once a "localizations.csv" with a header of two fields or more is mounted,
// a mission definition exists when its file does, the one local user signs in with the machine's
// keyboard, and the user's campaign list is empty.
class GameControllerServices final : public ControllerServices {
public:
    // Both outlive the services.
    GameControllerServices(Vant::Framework& framework, Vant::Vfs& vfs, Vant::UtfStringView baseFolder);
    ~GameControllerServices() override;

    void PushState(Vant::SharedPtr<Vant::AppState> state) override;
    void LeaveState(Vant::SharedPtr<Vant::AppState> state) override;
    Vant::SharedPtr<Vant::AppState>
    CreateInitStartupResourcesState(Vant::Vector<Vant::InitResourcesLocation> locations) override;
    Vant::SharedPtr<Vant::AppState>
    CreateInitMainResourcesState(Vant::Vector<Vant::InitResourcesLocation> locations) override;
    Vant::SharedPtr<Vant::AppState> CreateStartupLogosState(Vant::UtfStringView guiDefinition) override;
    Vant::SharedPtr<Vant::AppState> CreateSignInState() override;
    Vant::SharedPtr<Vant::AppState> CreateLoadingState(Vant::UtfStringView guiDefinition) override;
    Vant::SharedPtr<Vant::AppState> CreateMenuState(const Vant::UserGameProfile* profile) override;
    Vant::SharedPtr<Vant::AppState> CreateGameplayState(const Vant::UserGameProfile* profile,
                                                        const CampaignState& campaign,
                                                        Vant::SharedPtr<Vant::AppState>& loadingScreen) override;
    void PostInitialize() override;
    bool GetGuiDefinitionMaterials(Vant::UtfStringView name, Vant::Vector<Vant::UtfString>& materials) override;
    void RequestMaterial(Vant::UtfStringView name) override;
    void InitGui() override;
    bool HasLocalizationDictionary() override;
    void PreloadLoadingScreen() override;
    bool ReadTextFile(Vant::UtfStringView path, Vant::UtfString& text) override;
    bool PrecacheBlueprint(Vant::UtfStringView name) override;
    bool MissionDefExists(Vant::UtfStringView resourceName) override;
    bool CreateCampaignState(const Vant::UserGameProfile* profile, Vant::UtfStringView campaignResource,
                             Vant::UtfStringView missionName, CampaignState& out) override;
    bool LoadOrCreateCampaignState(const Vant::UserGameProfile* profile, const CampaignId& id,
                                   Vant::UtfStringView saveName, CampaignState& out) override;
    const Vant::UserGameProfile* GetCurrentUserProfile() override;
    void AddListeners(ControllerState& controller) override;
    void RemoveListeners(ControllerState& controller) override;
    bool SignInPairsControllers() override;
    Vant::Vector<SignInUserEntry> GetSignInUsers() override;
    void UpdateSignInUser(const SignInUserEntry& user) override;
    Vant::Vector<Vant::ControllerId> GetInputControllerIds() override;
    void SetCurrentUser(const SignInUserEntry& user) override;

private:
    Vant::Framework& m_framework;
    Vant::Vfs& m_vfs;
    Vant::UtfString m_baseFolder;
    std::atomic<bool> m_hasDictionary{false};
    // Declared before the sign-in states, which use them.
    Vant::UniquePtr<Vant::SignIn> m_signIn;
    Vant::UniquePtr<Vant::InputDevicePort> m_input;
    // Shared by every gameplay state made here; outlives them.
    Vant::UniquePtr<GameGameplayServices> m_gameplayServices;
};

// The material names of a GUI definition file's text: every "material" value inside its "GUI"
// block, in file order. False when the text has no "GUI" block with an "id".
bool CollectGuiDefinitionMaterials(Vant::UtfStringView text, Vant::UtfStringView source,
                                   Vant::Vector<Vant::UtfString>& materials);

// Whether the text of a "localizations.csv" starts with a header of two ';'-separated fields or more.
bool IsLocalizationTable(Vant::UtfStringView text);

} // namespace Marrowlance
