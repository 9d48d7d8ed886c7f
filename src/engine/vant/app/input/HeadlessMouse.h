#pragma once

#include <cstdint>
#include <mutex>

#include "engine/vant/app/framework/port/MousePort.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

class InputContext;

// The mouse of a run without a window: it keeps what the cursor operations ask for (the pointer
// has no image to show and no window to be clipped to) and posts the moves, buttons and wheel
// turns fed to it through its context, as the window's mouse messages would. Any thread may call it.
class HeadlessMouse final : public MousePort {
public:
    // Button codes of the input layer.
    static constexpr std::int32_t kButtonRight = 512;
    static constexpr std::int32_t kButtonLeft = 513;
    static constexpr std::int32_t kButtonMiddle = 514;

    // Events go to the listeners of `context`, which owns the mouse.
    explicit HeadlessMouse(InputContext& context);
    ~HeadlessMouse() override;

    void SetSensitivity(float sensitivity) override;
    void SetCursorVisible(bool visible) override;
    void SetClipMode(std::int32_t mode) override;
    void SetClipRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    Math::Vector2 GetPosition() const override;
    void SetCursorFile(UtfStringView path) override;

    // The pointer moved to (x, y) of the client area: the movement, scaled by the sensitivity,
    // moves the position and is posted with it. No movement posts nothing.
    void MoveTo(float x, float y);
    void PressButton(std::int32_t code);
    void ReleaseButton(std::int32_t code);
    // Notches of the wheel, forward positive.
    void TurnWheel(float notches);

    float GetSensitivity() const;
    bool IsCursorVisible() const;
    std::int32_t GetClipMode() const;
    // The cursor file last chosen; empty while none was.
    UtfString GetCursorFile() const;

private:
    InputContext& m_context;
    mutable std::mutex m_lock;
    float m_sensitivity = 1.0f;
    bool m_cursorVisible = true;
    std::int32_t m_clipMode = kClipFree;
    Math::Vector2 m_position{0.0f, 0.0f};
    UtfString m_cursorFile;
};

} // namespace Vant
