#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/save/ControllerId.h"

namespace Vant {

// One numbering for the keys and buttons of every device: keyboard virtual keys 0-255, pad buttons
// 256-282, mouse buttons 512-516 (519 a left double click), DirectInput pad buttons from 768.
using KeyCode = std::int32_t;

// True exactly for the pad buttons 256 to 282; negative codes wrap past the range.
constexpr bool IsPadKey(KeyCode code) { return static_cast<std::uint32_t>(code) - 256u < 27u; }

// Kind n is received by the listener's n-th callback.
enum class InputEventKind : std::int32_t {
    MouseMove = 1,
    MouseWheel = 2,
    KeyDown = 3,
    KeyUp = 4,
    TextBegin = 5,
    Reserved6 = 6,
    Text = 7,
    Reserved8 = 8,
    Reserved9 = 9,
    Reserved10 = 10,
    Stick = 11,
    Trigger = 12,
    ControllerConnection = 13,
};

// A raw input event as a context posts it to its listeners. Which fields carry the payload depends
// on the kind: mouse move x, y, dx, dy; wheel value; keys controller and code; sticks controller,
// index, x, y; triggers controller, index, value; connection controller and index (0 connected,
// 1 disconnected); texts first and second; reserved kinds controller and code, index, value bits.
struct InputEvent {
    InputEventKind kind = InputEventKind::MouseMove;
    ControllerId controller;
    KeyCode code = 0;
    std::int32_t index = 0;
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    float value = 0.0f;
    std::int32_t extra = 0;
    UtfString first;
    UtfString second;
};

} // namespace Vant
