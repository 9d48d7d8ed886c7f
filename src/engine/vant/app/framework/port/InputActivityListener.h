#pragma once

#include <cstdint>

namespace Vant {

// Receives the input notifications that tell which kind of device is in use, on the thread that
// dispatches the input context's queue. Device kinds: 0 keyboard, 1 pad, 2 mouse, 3 multitouch,
// 4 invalid.
class InputActivityListener {
public:
    InputActivityListener() = default;
    InputActivityListener(const InputActivityListener&) = delete;
    InputActivityListener& operator=(const InputActivityListener&) = delete;
    virtual ~InputActivityListener();

    virtual void OnButtonPressed(std::uint8_t deviceKind, std::uint32_t code) = 0;
    virtual void OnStickMoved(std::uint8_t deviceKind, std::uint32_t stick, float x, float y) = 0;
    virtual void OnTriggerMoved(std::uint8_t deviceKind, std::uint32_t trigger, float value) = 0;
};

} // namespace Vant
