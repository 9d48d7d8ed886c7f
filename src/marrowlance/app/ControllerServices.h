#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/save/ControllerId.h"

namespace Vant {
class AppState;
class UserGameProfile;
class UserPlatformData;
struct InitResourcesLocation;
} // namespace Vant

namespace Marrowlance {

class CampaignState;
class ControllerState;
struct CampaignId;

// A user as the platform's sign-in service lists it.
struct SignInUserEntry {
    Vant::UtfString id;
    Vant::UtfString name;
    Vant::Vector<Vant::ControllerId> controllers;
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;
    std::uint8_t flags = 0;
    // Shared with every copy of the platform's record.
    Vant::SharedPtr<Vant::UserPlatformData> platformData;
};

// What the controller state asks of the rest of the game and of the engine: the states it starts,
// the start-up work of the framework, GUI and resource services, the campaign and the signed-in
// user. The game's implementation runs them for real; tests record them.
class ControllerServices {
public:
    ControllerServices() = default;
    ControllerServices(const ControllerServices&) = delete;
    ControllerServices& operator=(const ControllerServices&) = delete;
    virtual ~ControllerServices();

    // The application-state machine.
    virtual void PushState(Vant::SharedPtr<Vant::AppState> state) = 0;
    virtual void LeaveState(Vant::SharedPtr<Vant::AppState> state) = 0;

    // The states the controller starts.
    virtual Vant::SharedPtr<Vant::AppState>
    CreateInitStartupResourcesState(Vant::Vector<Vant::InitResourcesLocation> locations) = 0;
    virtual Vant::SharedPtr<Vant::AppState>
    CreateInitMainResourcesState(Vant::Vector<Vant::InitResourcesLocation> locations) = 0;
    virtual Vant::SharedPtr<Vant::AppState> CreateStartupLogosState(Vant::UtfStringView guiDefinition) = 0;
    virtual Vant::SharedPtr<Vant::AppState> CreateSignInState() = 0;
    virtual Vant::SharedPtr<Vant::AppState> CreateLoadingState(Vant::UtfStringView guiDefinition) = 0;
    virtual Vant::SharedPtr<Vant::AppState> CreateMenuState(const Vant::UserGameProfile* profile) = 0;
    // The gameplay state of the campaign, and the loading screen it shows while it comes up (null
    // for the standard one).
    virtual Vant::SharedPtr<Vant::AppState> CreateGameplayState(const Vant::UserGameProfile* profile,
                                                                const CampaignState& campaign,
                                                                Vant::SharedPtr<Vant::AppState>& loadingScreen) = 0;

    // Post-initialisation of the framework and the registration of every resource plugin, once the
    // start-up resources are mounted; returns when the resource manager's workers are idle.
    virtual void PostInitialize() = 0;
    // The material names the GUI definition lists; false when there is no such definition.
    virtual bool GetGuiDefinitionMaterials(Vant::UtfStringView name, Vant::Vector<Vant::UtfString>& materials) = 0;
    // Asks for the material to be loaded and does not wait.
    virtual void RequestMaterial(Vant::UtfStringView name) = 0;
    // The framework's GUI and its fallback texture.
    virtual void InitGui() = 0;
    // Whether the localisation plugin holds a dictionary.
    virtual bool HasLocalizationDictionary() = 0;
    // The resources of the loading screen's definition and every font.
    virtual void PreloadLoadingScreen() = 0;
    // The whole file through the file system; false when it cannot be read.
    virtual bool ReadTextFile(Vant::UtfStringView path, Vant::UtfString& text) = 0;
    // Collects what the blueprint of that name references into the global precache; false when
    // there is no such blueprint.
    virtual bool PrecacheBlueprint(Vant::UtfStringView name) = 0;
    // Whether a mission definition of that resource name exists.
    virtual bool MissionDefExists(Vant::UtfStringView resourceName) = 0;
    // A new campaign for the profile; false when none can be made.
    virtual bool CreateCampaignState(const Vant::UserGameProfile* profile, Vant::UtfStringView campaignResource,
                                     Vant::UtfStringView missionName, CampaignState& out) = 0;
    // The campaign state stored with that save of the campaign run; when the save cannot be read, a
    // new campaign of the run's campaign name. False when neither can be had.
    virtual bool LoadOrCreateCampaignState(const Vant::UserGameProfile* profile, const CampaignId& id,
                                           Vant::UtfStringView saveName, CampaignState& out) = 0;
    // The signed-in user's profile; null while there is none.
    virtual const Vant::UserGameProfile* GetCurrentUserProfile() = 0;

    // The platform's sign-in service and the campaign save manager; the controller listens to both
    // from its entry to its leave.
    virtual void AddListeners(ControllerState& controller) = 0;
    virtual void RemoveListeners(ControllerState& controller) = 0;
    // Whether the sign-in service pairs controllers with users by itself.
    virtual bool SignInPairsControllers() = 0;
    virtual Vant::Vector<SignInUserEntry> GetSignInUsers() = 0;
    virtual void UpdateSignInUser(const SignInUserEntry& user) = 0;
    // The controller ids of the input devices that the input context reports, in its order.
    virtual Vant::Vector<Vant::ControllerId> GetInputControllerIds() = 0;
    // Copies the user (an empty entry for none) into the current profile's user record; nothing
    // while no profile is current.
    virtual void SetCurrentUser(const SignInUserEntry& user) = 0;
};

} // namespace Marrowlance
