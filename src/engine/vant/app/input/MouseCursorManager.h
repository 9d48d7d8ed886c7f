#pragma once

#include <cstdint>
#include <mutex>

#include "engine/vant/app/input/GamepadPointer.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

// The process's cursor state and the gamepad pointer that moves the cursor with a stick; taken
// from the singleton factory on first use.
class MouseCursorManager : public Singleton<MouseCursorManager> {
public:
    struct Command {
        std::int32_t kind;
        std::int32_t argument;
    };

    MouseCursorManager();
    MouseCursorManager(const MouseCursorManager&) = delete;
    MouseCursorManager& operator=(const MouseCursorManager&) = delete;

    GamepadPointer& GetPointer() { return m_pointer; }
    const Math::Vector2& GetScreenSize() const { return m_screenSize; }

    std::int32_t m_nextId = 0;
    bool m_systemCursorShown = false;
    UtfString m_currentName;
    std::uint32_t m_currentHash = 0;
    std::int32_t m_appliedSize = 0;
    bool m_pointerEngaged = false;
    bool m_pointerMode = false;
    std::mutex m_commandLock;
    Vector<Command> m_commands;
    std::mutex m_entryLock;
    GamepadPointer m_pointer;
    Math::Vector2 m_pointerPosition{0.0f, 0.0f};
    Math::Vector2 m_screenSize{1920.0f, 1080.0f};
};

} // namespace Vant
