#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

// Shared by the requester of a popup and the popup: 0 while open, 2 once answered, with the hash
// of the chosen navigation node's id as the value.
struct PopupResult {
    static constexpr std::int32_t kOpen = 0;
    static constexpr std::int32_t kAnswered = 2;

    std::atomic<std::int32_t> m_state{kOpen};
    std::atomic<std::uint32_t> m_value{0};
    std::function<void()> m_onCompleted;
};

// A popup as asked for: copied between threads.
struct PopupRequest {
    UtfString m_definition;
    UtfString m_content;
    SharedPtr<PopupResult> m_result;
    std::int32_t m_id = -1;
    std::int32_t m_interactive = 0;
};

// Shows framework popups above everything else. Any thread may ask; the popups themselves are made
// and closed on the render thread.
class PopupManager {
public:
    PopupManager() = default;
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;
    virtual ~PopupManager();

    // The request with its new id and a fresh result record, which the caller keeps.
    virtual PopupRequest CreatePopup(UtfStringView definition, UtfStringView content, bool interactive) = 0;
    // An id of -1 is ignored.
    virtual void ClosePopup(std::int32_t id) = 0;
    // Render thread: the input device in use changed (1 pad, 2 keyboard and mouse). The base has
    // nothing to adapt.
    virtual void OnControllerDeviceChanged(std::uint8_t deviceKind);
};

} // namespace Vant
