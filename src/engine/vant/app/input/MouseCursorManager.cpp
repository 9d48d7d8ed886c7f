#include "engine/vant/app/input/MouseCursorManager.h"

#include <utility>

#include "engine/vant/app/framework/port/MousePort.h"
#include "engine/vant/app/input/InputListener.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/config/ConfigValueText.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"

namespace Vant {
namespace {

enum CursorCommandKind : std::uint8_t {
    kCursorShow = 0,
    kCursorHide = 1,
    kCursorUnregister = 2,
    kCursorPointerModeOn = 3,
    kCursorPointerModeOff = 4,
    kCursorPointerEngage = 5,
    kCursorPointerRelease = 6,
};

constexpr std::int32_t kSystemCursorValue = -1;

} // namespace

CursorFileSource::~CursorFileSource() = default;

std::uint32_t ReadMouseCursorSize() {
    ConfigVarRegistry* registry = ConfigVarRegistry::GetInstance();
    const ConfigVariableBase* variable = registry ? registry->Find("mouse_cursor_size") : nullptr;
    if (!variable)
        return 0;
    UtfString text;
    variable->GetValueString(text);
    std::uint32_t size = 0;
    ConfigValueText::FromText(text, size);
    return size;
}

MouseCursorManager::MouseCursorManager() = default;

MouseCursorManager::~MouseCursorManager() = default;

std::int32_t MouseCursorManager::RegisterCursor(float priority, UtfStringView name) {
    std::lock_guard<std::mutex> guard(m_entryLock);
    for (auto& [id, entry] : m_entries) {
        if (entry.priority == priority && UtfStringView(entry.name) == name) {
            ++entry.registrations;
            return id;
        }
    }
    CursorEntry entry;
    entry.id = m_nextId++;
    entry.priority = priority;
    entry.name = UtfString(name);
    entry.registrations = 1;
    m_entries.emplace(entry.id, std::move(entry));
    return m_nextId - 1;
}

void MouseCursorManager::Queue(std::uint8_t kind, std::int32_t value) {
    std::lock_guard<std::mutex> guard(m_commandLock);
    m_commands.push_back(Command{kind, value});
}

void MouseCursorManager::UnregisterCursor(std::int32_t id) { Queue(kCursorUnregister, id); }

void MouseCursorManager::ShowCursor(std::int32_t id) { Queue(kCursorShow, id); }

void MouseCursorManager::HideCursor(std::int32_t id) { Queue(kCursorHide, id); }

void MouseCursorManager::ShowSystemCursor() {
    std::lock_guard<std::mutex> guard(m_commandLock);
    m_commands.push_back(Command{kCursorShow, kSystemCursorValue});
    m_systemCursorShown = true;
}

void MouseCursorManager::HideSystemCursor() {
    std::lock_guard<std::mutex> guard(m_commandLock);
    m_commands.push_back(Command{kCursorHide, kSystemCursorValue});
    m_systemCursorShown = false;
}

void MouseCursorManager::SetPointerMode(bool on) { Queue(on ? kCursorPointerModeOn : kCursorPointerModeOff, 0); }

void MouseCursorManager::SetPointerEngaged(bool engaged) {
    Queue(engaged ? kCursorPointerEngage : kCursorPointerRelease, 0);
}

void MouseCursorManager::RegisterInputListener(InputContext& context, MousePort* mouse) {
    std::lock_guard<std::mutex> guard(m_deviceLock);
    if (m_context == &context)
        return;
    // The pointer listens to one context: the newest application's.
    if (m_context)
        m_context->RemoveListener(&m_pointer);
    context.AddListener(&m_pointer);
    m_context = &context;
    m_mouse = mouse;
}

void MouseCursorManager::UnregisterInputListener(InputContext& context) {
    std::lock_guard<std::mutex> guard(m_deviceLock);
    if (m_context != &context)
        return;
    context.RemoveListener(&m_pointer);
    m_context = nullptr;
    m_mouse = nullptr;
}

bool MouseCursorManager::FindEntry(std::int32_t id, CursorEntry& entry) const {
    std::lock_guard<std::mutex> guard(m_entryLock);
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    entry = it->second;
    return true;
}

void MouseCursorManager::Update(float frameSeconds) {
    // Held for the whole step: the context and its mouse cannot go while they are used.
    std::lock_guard<std::mutex> device(m_deviceLock);
    Vector<Command> commands;
    {
        std::lock_guard<std::mutex> guard(m_commandLock);
        commands.swap(m_commands);
    }
    for (const Command& command : commands)
        Execute(command, m_mouse);

    m_pointer.Update(frameSeconds);

    if (m_systemCursorShown) {
        bool named;
        {
            std::lock_guard<std::mutex> guard(m_entryLock);
            named = !m_currentName.empty();
        }
        if (named && static_cast<std::int32_t>(ReadMouseCursorSize()) != m_appliedSize)
            ApplyCurrentCursor(m_mouse);
    }

    if (m_pointerMode && m_pointerEngaged)
        m_pointerPosition = m_pointer.m_pointerPosition;
    else if (m_mouse)
        m_pointerPosition = m_mouse->GetPosition();
}

void MouseCursorManager::Execute(const Command& command, MousePort* mouse) {
    switch (command.kind) {
    case kCursorShow:
        if (command.value == kSystemCursorValue) {
            if (mouse)
                mouse->SetCursorVisible(true);
        } else {
            ShowEntry(command.value, mouse);
        }
        break;
    case kCursorHide:
        if (command.value == kSystemCursorValue) {
            if (mouse)
                mouse->SetCursorVisible(false);
        } else {
            HideEntry(command.value, mouse);
        }
        break;
    case kCursorUnregister: {
        std::lock_guard<std::mutex> guard(m_entryLock);
        auto it = m_entries.find(command.value);
        if (it != m_entries.end() && --it->second.registrations <= 0)
            m_entries.erase(it);
        break;
    }
    case kCursorPointerModeOn:
        m_pointerMode = true;
        break;
    case kCursorPointerModeOff:
        m_pointerMode = false;
        break;
    case kCursorPointerEngage:
        if (!m_pointerEngaged && mouse)
            m_pointer.m_pointerPosition = mouse->GetPosition();
        m_pointerEngaged = true;
        break;
    case kCursorPointerRelease:
        m_pointerEngaged = false;
        break;
    default:
        break;
    }
}

const MouseCursorManager::CursorEntry* MouseCursorManager::ChooseEntry() const {
    const CursorEntry* chosen = nullptr;
    // Ids ascend, so only a strictly higher priority replaces the first found.
    for (const auto& [id, entry] : m_entries) {
        if (entry.shows <= 0 || !(entry.priority > kNeverChosenPriority))
            continue;
        if (!chosen || entry.priority > chosen->priority)
            chosen = &entry;
    }
    return chosen;
}

void MouseCursorManager::ShowEntry(std::int32_t id, MousePort* mouse) {
    bool apply = false;
    {
        std::lock_guard<std::mutex> guard(m_entryLock);
        auto it = m_entries.find(id);
        if (it != m_entries.end())
            ++it->second.shows;
        const CursorEntry* chosen = ChooseEntry();
        if (chosen && chosen->id == id) {
            m_currentName = chosen->name;
            apply = true;
        }
    }
    if (apply)
        ApplyCurrentCursor(mouse);
}

void MouseCursorManager::HideEntry(std::int32_t id, MousePort* mouse) {
    bool apply = false;
    {
        std::lock_guard<std::mutex> guard(m_entryLock);
        auto it = m_entries.find(id);
        if (it == m_entries.end() || it->second.shows <= 0)
            return;
        if (--it->second.shows > 0)
            return;
        if (const CursorEntry* chosen = ChooseEntry()) {
            m_currentName = chosen->name;
            apply = mouse != nullptr;
        } else {
            m_currentName.clear();
            m_currentHash = 0;
        }
    }
    if (apply)
        ApplyCurrentCursor(mouse);
}

void MouseCursorManager::ApplyCurrentCursor(MousePort* mouse) {
    UtfString name;
    {
        std::lock_guard<std::mutex> guard(m_entryLock);
        name = m_currentName;
    }
    CursorFileSource* source = m_cursorFiles.load();
    const std::uint32_t size = ReadMouseCursorSize();
    UtfString file;
    // A cursor resource that is not known leaves the cursor as it is.
    if (name.empty() || !source || !source->FindCursorFile(name, size, file) || file.empty())
        return;
    m_currentHash = StringHash::CalcHash(file);
    if (mouse)
        mouse->SetCursorFile(file);
    m_appliedSize = static_cast<std::int32_t>(size);
}

} // namespace Vant
