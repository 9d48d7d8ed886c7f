#include "engine/vant/app/framework/SaveGuiHandler.h"

#include <exception>

#include "engine/vant/app/framework/LoadIconRequests.h"
#include "engine/vant/app/framework/PopupManager.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/framework/SaveOperations.h"
#include "engine/vant/app/framework/port/LocalizationPort.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {
namespace {

constexpr const char* kSaveGuiLocation = "engine/vant/app/framework/save/SaveGuiHandler";
constexpr const char* kSaveGuiLoadingPopup = "gui/loading_popup";
constexpr const char* kSaveGuiErrorTemplate = "gui/popup/popup_template_1button";

UtfString SaveGuiNativeCodeText(std::int64_t code) {
    // Decimal with a '-' when negative, whatever the locale.
    const bool negative = code < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(code) : static_cast<std::uint64_t>(code);
    char digits[24];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    UtfString text;
    if (negative)
        text.push_back('-');
    while (length > 0)
        text.push_back(digits[--length]);
    return text;
}

} // namespace

SaveGuiHandler::SaveGuiHandler() = default;

SaveGuiHandler::~SaveGuiHandler() {
    m_errorPopup.reset();
    UnsubscribeAll();
}

void SaveGuiHandler::Init() {
    if (!GetBus())
        return;
    Subscribe<SaveStoreStartedEvent>(this, &SaveGuiHandler::OnSaveStoreStarted);
    Subscribe<SaveLoadStartedEvent>(this, &SaveGuiHandler::OnSaveLoadStarted);
    Subscribe<SaveLoadCompletedEvent>(this, &SaveGuiHandler::OnSaveLoadCompleted);
    Subscribe<SaveStoreCompletedEvent>(this, &SaveGuiHandler::OnSaveStoreCompleted);
    Subscribe<ShowLoadIconRequest>(this, &SaveGuiHandler::OnShowLoadIcon);
    Subscribe<HideLoadIconRequest>(this, &SaveGuiHandler::OnHideLoadIcon);
}

void SaveGuiHandler::OnSaveStoreStarted(SaveStoreStartedEvent& event) {
    // The settings are stored from the settings screen: a popup of its own, without buttons.
    if (event.m_name == "user_config" || event.m_name == "local.cfg") {
        m_savingDefinition = "gui/popup/popup_template_no_buttons";
        m_savingContent = "gui/popup/saving_pc";
        m_savingInteractive = true;
    } else {
        m_savingDefinition = "gui/ingame_saving";
        m_savingContent = "save_progress_popup";
        m_savingInteractive = false;
    }
    m_savingCount.fetch_add(1);
}

void SaveGuiHandler::OnSaveStoreCompleted(SaveStoreCompletedEvent& event) {
    m_savingCount.fetch_sub(1);
    if (event.m_result)
        ShowErrorPopup(*event.m_result);
}

void SaveGuiHandler::OnSaveLoadStarted(SaveLoadStartedEvent&) { m_loadingCount.fetch_add(1); }

void SaveGuiHandler::OnSaveLoadCompleted(SaveLoadCompletedEvent& event) {
    const SaveError* error = nullptr;
    try {
        if (event.m_result.valid())
            error = event.m_result.get().GetIf<SaveError>();
    } catch (const std::exception& failure) {
        Log((UtfString("[ERROR] a load result could not be read: ") + failure.what()).c_str(), kSaveGuiLocation);
    }
    if (error) {
        // Only a container that the provider found corrupted is replaced by an empty one: a passing
        // read failure must not wipe a player's saves.
        if (error->m_code == SaveError::kCorrupted && !IsSaveDisabled()) {
            SavePackage empty;
            SendSaveStoreRequest(*this, event.m_name, boost::make_ready_future(std::move(empty)).share(),
                                 SaveParams(event.m_user, 0),
                                 MakeShared<boost::promise<SaveStoreResult>>(GetAllocatorCore()));
        }
        ShowErrorPopup(*error);
    }
    m_loadingCount.fetch_sub(1);
}

void SaveGuiHandler::OnShowLoadIcon(ShowLoadIconRequest&) { m_loadingCount.fetch_add(1); }

void SaveGuiHandler::OnHideLoadIcon(HideLoadIconRequest&) { m_loadingCount.fetch_sub(1); }

const char* SaveGuiHandler::GetErrorContent(std::int32_t code) {
    switch (code) {
    case SaveError::kNone:
        return nullptr;
    case SaveError::kNoSpace:
        return "gui/popup/save_no_space";
    case SaveError::kCorrupted:
        return "gui/popup/save_corrupted";
    case SaveError::kInvalidUser:
        return "gui/popup/save_invalid_user";
    case SaveError::kNoContainer:
        return "gui/popup/save_no_container";
    default:
        return "gui/popup/save_file_op_error";
    }
}

void SaveGuiHandler::ShowErrorPopup(const SaveError& error) {
    // One error popup at a time; later errors wait for nobody.
    if (m_errorPopup)
        return;
    const char* content = GetErrorContent(error.m_code);
    if (!content)
        return;
    const UtfString code = SaveGuiNativeCodeText(error.m_nativeCode);
    if (IsLoggingEnabled())
        Log(("[ERROR] Save failed: " + error.m_message + " with platform error: " + code).c_str(), kSaveGuiLocation);
    LocalizationPort::Get().SetVariable("error_code", code);
    if (m_popups)
        m_errorPopup = m_popups->CreatePopup(kSaveGuiErrorTemplate, content, true).m_result;
}

void SaveGuiHandler::Update(float dt) {
    if (m_popups) {
        if (m_loadingPopupId == -1 && m_savingCount.load() > 0 && m_savingPopupId == -1) {
            m_savingPopupTime = 0.0f;
            m_savingPopupId = m_popups->CreatePopup(m_savingDefinition, m_savingContent, m_savingInteractive).m_id;
        }
        if (m_savingCount.load() == 0 && m_savingPopupTime > kMinSavingPopupTime && m_savingPopupId != -1) {
            m_popups->ClosePopup(m_savingPopupId);
            m_savingPopupId = -1;
        }
        if (m_savingPopupId == -1 && m_loadingCount.load() > 0 && m_loadingPopupId == -1)
            m_loadingPopupId = m_popups->CreatePopup(kSaveGuiLoadingPopup, UtfStringView(), false).m_id;
        if (m_loadingCount.load() == 0 && m_loadingPopupId != -1) {
            m_popups->ClosePopup(m_loadingPopupId);
            m_loadingPopupId = -1;
        }
    }
    if (m_errorPopup && m_errorPopup->m_state.load() == PopupResult::kAnswered)
        m_errorPopup.reset();
    m_savingPopupTime += dt;
}

} // namespace Vant
