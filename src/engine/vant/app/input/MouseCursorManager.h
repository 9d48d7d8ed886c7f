#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/vant/app/input/GamepadPointer.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

class InputContext;
class MousePort;

// Finds the cursor file of a cursor resource for a cursor size; the cursor resources provide it.
class CursorFileSource {
public:
    virtual ~CursorFileSource();
    // False when no resource of that name is known; `file` is then left alone.
    virtual bool FindCursorFile(UtfStringView resourceName, std::uint32_t size, UtfString& file) = 0;
};

// The process's cursor state and the gamepad pointer that moves the cursor with a stick; taken
// from the singleton factory on first use. Screens and states register the cursors they want with
// a priority and show and hide them; the highest-priority shown cursor is applied to the mouse.
// Requests come from any thread and are queued; the render thread carries them out in Update.
class MouseCursorManager : public Singleton<MouseCursorManager> {
public:
    struct Command {
        // 0 show, 1 hide (value -1: the system cursor), 2 unregister, 3/4 pointer mode on/off,
        // 5/6 pointer engaged/released.
        std::uint8_t kind = 0;
        std::int32_t value = 0;
    };

    struct CursorEntry {
        std::int32_t id = 0;
        float priority = 0.0f;
        UtfString name;
        std::int32_t registrations = 0;
        std::int32_t shows = 0;
    };

    // Entries at or below this priority are never chosen.
    static constexpr float kNeverChosenPriority = -6666.0f;

    MouseCursorManager();
    ~MouseCursorManager();
    MouseCursorManager(const MouseCursorManager&) = delete;
    MouseCursorManager& operator=(const MouseCursorManager&) = delete;

    // At once: an entry of exactly this priority and name gains a registration and keeps its id;
    // otherwise a new entry gets the next id.
    std::int32_t RegisterCursor(float priority, UtfStringView name);
    void UnregisterCursor(std::int32_t id);
    void ShowCursor(std::int32_t id);
    void HideCursor(std::int32_t id);
    // The system cursor's visibility is recorded at once and applied by the next update.
    void ShowSystemCursor();
    void HideSystemCursor();
    void SetPointerMode(bool on);
    void SetPointerEngaged(bool engaged);
    bool IsPointerMode() const { return m_pointerMode; }

    // The gamepad pointer joins the listeners of `context`, whose mouse (null when it has none) the
    // cursor is applied to. The context calls UnregisterInputListener before it goes.
    void RegisterInputListener(InputContext& context, MousePort* mouse);
    // Takes the pointer out of the context and forgets its mouse; another context is left alone.
    void UnregisterInputListener(InputContext& context);

    // The render thread's step, once a frame: runs the queued requests in order, moves the gamepad
    // pointer, re-applies the cursor after a `mouse_cursor_size` change and publishes the pointer
    // position.
    void Update(float frameSeconds);

    // The cursor resources' lookup; null (the start) leaves every cursor unapplied. It outlives its use.
    void SetCursorFileSource(CursorFileSource* source) { m_cursorFiles.store(source); }

    GamepadPointer& GetPointer() { return m_pointer; }
    const Math::Vector2& GetPointerPosition() const { return m_pointerPosition; }
    const Math::Vector2& GetScreenSize() const { return m_screenSize; }
    // A copy of the entry; false when the id has none.
    bool FindEntry(std::int32_t id, CursorEntry& entry) const;

    std::int32_t m_nextId = 0;
    bool m_systemCursorShown = false;
    UtfString m_currentName;
    std::uint32_t m_currentHash = 0;
    std::int32_t m_appliedSize = 0;
    bool m_pointerEngaged = false;
    bool m_pointerMode = false;
    std::mutex m_commandLock;
    Vector<Command> m_commands;
    FlatMap<std::int32_t, CursorEntry> m_entries;
    mutable std::mutex m_entryLock;
    GamepadPointer m_pointer;
    Math::Vector2 m_pointerPosition{0.0f, 0.0f};
    Math::Vector2 m_screenSize{1920.0f, 1080.0f};

private:
    void Queue(std::uint8_t kind, std::int32_t value);
    void Execute(const Command& command, MousePort* mouse);
    void ShowEntry(std::int32_t id, MousePort* mouse);
    void HideEntry(std::int32_t id, MousePort* mouse);
    // The shown entry of the highest priority, the first by id among equals; null when none.
    const CursorEntry* ChooseEntry() const;
    void ApplyCurrentCursor(MousePort* mouse);

    std::mutex m_deviceLock;
    InputContext* m_context = nullptr;
    MousePort* m_mouse = nullptr;
    std::atomic<CursorFileSource*> m_cursorFiles{nullptr};
};

// `mouse_cursor_size` read by name as an unsigned number; 0 when there is no such setting.
std::uint32_t ReadMouseCursorSize();

} // namespace Vant
