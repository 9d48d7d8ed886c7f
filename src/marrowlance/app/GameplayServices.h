#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {
class UserGameProfile;
class World;
} // namespace Vant

namespace Marrowlance {

class CampaignState;
class GameplayState;
struct CampaignId;

// The two menus of the in-game GUI: screens of the inventory and pause views, and the overlay.
enum class PauseMenuId : std::int32_t { Inventory = 0, InventoryOverlay = 1 };

// What the gameplay state asks of the engine and of the rest of the game: the render view, the
// platform, the GUI of each world slot and its menus, the maps and the saves. Each operation does
// nothing (or answers "no") here; the game overrides what it provides, tests record.
// Called on the gameplay state's thread.
class GameplayServices {
public:
    GameplayServices() = default;
    GameplayServices(const GameplayServices&) = delete;
    GameplayServices& operator=(const GameplayServices&) = delete;
    virtual ~GameplayServices();

    // Whether the state may draw: it has a GUI scene and holds rendering access (taken here when
    // free).
    virtual bool AcquireRenderView(GameplayState& state);

    // Frame.
    virtual void UpdatePlatform(float dt);
    virtual bool IsPlatformOverlayActive();
    virtual void DispatchInputs();
    virtual void UpdateActionContext(float frameSeconds);
    // The global factor of the world's time warp; false when the world has no time warp.
    virtual bool GetTimeWarpFactor(Vant::World& world, float& factor);

    // World slots: the slot world's scene shown or hidden with its GUI told; whether the slot's GUI
    // is busy (an animation running); its texts refreshed; the compositor attached for its scene;
    // its GUI synchronised into the render view; its scene hidden and its GUI released.
    virtual void SetSlotShown(std::int32_t slot, Vant::World* world, bool shown);
    virtual bool IsSlotGuiBusy(std::int32_t slot);
    virtual void RefreshSlotTexts(std::int32_t slot);
    virtual void AttachCompositor(std::int32_t slot, Vant::World* world, Vant::UtfStringView compositor);
    virtual void SyncSlotGui(std::int32_t slot, Vant::World* world, float dt);
    virtual void ReleaseSlot(std::int32_t slot, Vant::World* world);

    // The in-game menus; an empty name is "no screen shown".
    virtual Vant::UtfString GetMenuScreen(PauseMenuId menu);
    virtual void OpenMenuScreen(PauseMenuId menu, Vant::UtfStringView screen);
    virtual void CloseMenuScreens(PauseMenuId menu);
    virtual void SetMenuPauseFlag(PauseMenuId menu, bool flag);

    // Entering and leaving.
    virtual void SetSceneHidden(bool hidden);
    virtual void DownloadAllItems();
    // The mouse cursor's id, -1 when none could be registered.
    virtual std::int32_t RegisterCursor(Vant::UtfStringView name, float scale);
    virtual void SetCurrentCursor(std::int32_t id);
    virtual void ReleaseCursor(std::int32_t id);
    // Whether the framework's controller device is the keyboard and mouse.
    virtual bool IsKeyboardAndMouseDevice();
    virtual void CreatePauseMenu(GameplayState& state);
    virtual void CreatePostWorldPauseMenu(GameplayState& state);
    virtual void LoadMap(GameplayState& state);
    virtual void GenerateMap(GameplayState& state);
    // Whether the game-streaming service exists and is connected.
    virtual bool IsStreamingConnected();
    virtual void WriteLoadingProfile(Vant::UtfStringView name);
    // The resource-manager listener for textures, materials and meshes (the state's
    // OnResourceLoading), and the localisation listener (its OnLanguageChanged).
    virtual void AddResourceListeners(GameplayState& state);
    virtual void RemoveResourceListeners(GameplayState& state);
    virtual void AddLocalizationListener(GameplayState& state);
    virtual void RemoveLocalizationListener(GameplayState& state);
    // The first render view: the window's caption flashes, the gameplay world's music starts.
    virtual void FlashWindow();
    virtual void ReleaseMusicHold(Vant::World* world);
    virtual void RemovePauseMapper();
    // A GUI dictionary variable.
    virtual void SetDictionaryVariable(Vant::UtfStringView name, Vant::UtfStringView value);

    // Maps and saves.
    // Writes the mission save; the file name, empty when nothing was saved.
    virtual Vant::UtfString SaveMission(GameplayState& state, const CampaignId& id, Vant::UtfStringView saveName);
    // The campaign state stored with the save, else a new one of that campaign.
    virtual void LoadOrCreateCampaignState(const Vant::UserGameProfile* profile, const CampaignId& id,
                                           Vant::UtfStringView saveName, CampaignState& out);
    // The gameplay world drops its records of the mission (mission entries, database objectives).
    virtual void ForgetMission(Vant::World* world, Vant::UtfStringView missionName);
    virtual void GoToNextMap(GameplayState& state, Vant::UtfStringView name, std::int32_t intArg, bool flagArg);
    virtual void ConvertBinarySaveToText(Vant::UtfStringView saveName);
    virtual void DumpMapLayout(Vant::World* world, const Vant::Vector<Vant::UtfString>& tokens);
};

} // namespace Marrowlance
