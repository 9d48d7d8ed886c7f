#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

#include "engine/vant/app/console/TextInputOwnership.h"
#include "engine/vant/app/input/InputListener.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class Console;

// Key bindings: a key, pad button or mouse button code tied to a console line that runs when the
// key is released. The input context queues releases into the listener part; they are handled by
// DispatchQueuedEvents on the thread of the state that owns input. While bindings are disabled or a
// text field owns text input they are dropped, not kept for later. The bindings have a lock of their
// own: `bind` may run on another thread than the one that dispatches.
class Binder : public InputListener, public TextInputOwnership::Listener {
public:
    // Code of a key the input system does not know; no name maps to it.
    static constexpr std::int32_t kUnknownKeyCode = 1024;

    // Registers with the ownership registry (the process one when null), which outlives the binder.
    Binder(Console& console, TextInputOwnership* ownership);
    ~Binder() override;

    // Binds the key of that name (exact, lower-case names) to the line; an unknown name binds
    // nothing. Always true.
    bool Bind(UtfStringView keyName, UtfStringView line);
    // The `bind` command: token 1 the key name, the tokens after it joined with blanks.
    void OnBindCommand(const Vector<UtfString>& tokens);
    // Appends `bind <name> "<line>"` per binding, in code order.
    void WriteBindings(Vector<UtfString>& lines) const;

    void Enable() { m_enabled = true; }
    void Disable() { m_enabled = false; }
    bool IsEnabled() const { return m_enabled; }

    // A release runs the key's line; the device is not consulted, the codes of keyboard, pads and
    // mouse do not overlap.
    void OnKeyUp(const ControllerId& controller, KeyCode code) override;

    // The code of a key name; false when the table has no such name.
    bool FindKeyCode(UtfStringView name, std::int32_t& code) const;
    // The first name, in name order, of a code; "KEY_UNKNOWN" when none.
    UtfString GetKeyName(std::int32_t code) const;
    std::size_t GetKeyNameCount() const { return m_keyNames.size(); }

    void OnTextInputAcquired(GuiItem* owner) override;
    void OnTextInputReleased() override;

private:
    void InitKeyNames();
    void SetBinding(std::int32_t code, UtfStringView line);

    Console& m_console;
    TextInputOwnership* m_ownership;
    Vector<std::pair<std::int32_t, UtfString>> m_bindings; // sorted by code
    Vector<std::pair<UtfString, std::int32_t>> m_keyNames; // sorted by name
    std::atomic<bool> m_enabled{true};
    std::atomic<bool> m_textInputOwned{false};
    mutable std::mutex m_bindingsMutex;
};

} // namespace Vant
