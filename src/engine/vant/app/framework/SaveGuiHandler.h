#pragma once

#include <atomic>
#include <cstdint>

#include "engine/vant/app/msm/FrameworkEventBusFwd.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class PopupManager;
class SaveError;
struct HideLoadIconRequest;
struct PopupResult;
struct SaveLoadCompletedEvent;
struct SaveLoadStartedEvent;
struct SaveStoreCompletedEvent;
struct SaveStoreStartedEvent;
struct ShowLoadIconRequest;

// Shows the player what the save system does: a saving popup while stores run (at least 2 s once
// open), a loading popup while loads run or someone asked for the loading icon, and an error popup
// when a store or load fails. The event handlers only count and remember, on whatever thread
// dispatches; the popups follow in Update, on the main thread, once per tick. The saving popup
// goes first: no loading popup opens while it is open, and it waits for an open loading popup to
// close.
class SaveGuiHandler : public FrameworkEventNode {
public:
    static constexpr float kMinSavingPopupTime = 2.0f;

    SaveGuiHandler();
    // Open popups stay open; the handler leaves the bus.
    ~SaveGuiHandler() override;
    SaveGuiHandler(const SaveGuiHandler&) = delete;
    SaveGuiHandler& operator=(const SaveGuiHandler&) = delete;

    // The manager the popups are asked of; none shows nothing. It outlives the handler.
    void SetPopupManager(PopupManager* popups) { m_popups = popups; }
    // Once, after the bus is set: subscribes the save events and the loading-icon requests.
    void Init();
    void Update(float dt);

    void OnSaveStoreStarted(SaveStoreStartedEvent& event);
    void OnSaveLoadStarted(SaveLoadStartedEvent& event);
    void OnSaveLoadCompleted(SaveLoadCompletedEvent& event);
    void OnSaveStoreCompleted(SaveStoreCompletedEvent& event);
    void OnShowLoadIcon(ShowLoadIconRequest& event);
    void OnHideLoadIcon(HideLoadIconRequest& event);

    std::int32_t GetSavingCount() const { return m_savingCount.load(); }
    std::int32_t GetLoadingCount() const { return m_loadingCount.load(); }
    std::int32_t GetSavingPopupId() const { return m_savingPopupId; }
    std::int32_t GetLoadingPopupId() const { return m_loadingPopupId; }
    bool HasErrorPopup() const { return static_cast<bool>(m_errorPopup); }

    // The popup contents by error code; null for code 0, which shows nothing.
    static const char* GetErrorContent(std::int32_t code);

private:
    void ShowErrorPopup(const SaveError& error);

    std::atomic<std::int32_t> m_savingCount{0};
    std::atomic<std::int32_t> m_loadingCount{0};
    std::int32_t m_savingPopupId = -1;
    std::int32_t m_loadingPopupId = -1;
    SharedPtr<PopupResult> m_errorPopup;
    float m_savingPopupTime = 0.0f;
    UtfString m_savingDefinition;
    UtfString m_savingContent;
    bool m_savingInteractive = false;
    PopupManager* m_popups = nullptr;
};

} // namespace Vant
