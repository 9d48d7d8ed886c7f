#include "engine/vant/app/input/HeadlessMouse.h"

#include "engine/vant/app/input/InputListener.h"

namespace Vant {
namespace {

constexpr ControllerId kHeadlessMouseId{ControllerType::MOUSE, 0};

} // namespace

HeadlessMouse::HeadlessMouse(InputContext& context) : m_context(context) {}

HeadlessMouse::~HeadlessMouse() = default;

void HeadlessMouse::SetSensitivity(float sensitivity) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_sensitivity = sensitivity;
}

void HeadlessMouse::SetCursorVisible(bool visible) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_cursorVisible = visible;
}

void HeadlessMouse::SetClipMode(std::int32_t mode) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_clipMode = mode;
}

// There is no window whose area a rectangle could confine the pointer to.
void HeadlessMouse::SetClipRectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

Math::Vector2 HeadlessMouse::GetPosition() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_position;
}

void HeadlessMouse::SetCursorFile(UtfStringView path) {
    if (path.empty())
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_cursorFile = UtfString(path);
}

void HeadlessMouse::MoveTo(float x, float y) {
    Math::Vector2 position;
    Math::Vector2 delta;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        delta = Math::Vector2((x - m_position.x) * m_sensitivity, (y - m_position.y) * m_sensitivity);
        if (delta.x == 0.0f && delta.y == 0.0f)
            return;
        m_position = Math::Vector2(m_position.x + delta.x, m_position.y + delta.y);
        position = m_position;
    }
    // Posted outside the lock: a listener may ask for the position while the context broadcasts.
    m_context.SendMouseMove(position.x, position.y, delta.x, delta.y);
}

void HeadlessMouse::PressButton(std::int32_t code) { m_context.SendKeyDown(kHeadlessMouseId, code); }

void HeadlessMouse::ReleaseButton(std::int32_t code) { m_context.SendKeyUp(kHeadlessMouseId, code); }

void HeadlessMouse::TurnWheel(float notches) { m_context.SendMouseWheel(notches); }

float HeadlessMouse::GetSensitivity() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_sensitivity;
}

bool HeadlessMouse::IsCursorVisible() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_cursorVisible;
}

std::int32_t HeadlessMouse::GetClipMode() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_clipMode;
}

UtfString HeadlessMouse::GetCursorFile() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_cursorFile;
}

} // namespace Vant
