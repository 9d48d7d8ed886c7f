#include "engine/vant/debug/DebugScreenText.h"

#include <cmath>
#include <utility>

#include "engine/vant/debug/DebugScreenGui.h"

namespace Vant {
namespace {

void CopyDebugColour(float target[4], const float colour[4]) {
    for (int i = 0; i < 4; ++i)
        target[i] = colour ? colour[i] : 0.0f;
}

// Row-major matrix times the column vector (x, y, z, w).
Math::Vector4 TransformDebugPoint(const Math::Matrix4& m, const Math::Vector4& p) {
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3) * p.w,
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3) * p.w,
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3) * p.w,
            m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3) * p.w};
}

bool IsDebugScreenCoordinate(float value) { return value >= -1.0f && value <= 1.0f; }

} // namespace

DebugScreenText::DebugScreenText() = default;

DebugScreenText::~DebugScreenText() = default;

DebugScreenText& DebugScreenText::GetInstance() {
    static DebugScreenText instance;
    return instance;
}

void DebugScreenText::SetGui(UniquePtr<DebugScreenGui> gui) { m_gui = std::move(gui); }

DebugScreenGui* DebugScreenText::GetGui() const { return m_gui.get(); }

void DebugScreenText::Init() {
    if (!m_gui)
        return;
    if (!m_gui->HasScreen())
        m_gui->CreateScreen(kScreenExtent);
    m_gui->CreateDefinitions();
}

void DebugScreenText::Queue(Command&& command) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_commands.size() >= kMaxQueuedCommands)
        return;
    m_commands.push_back(std::move(command));
}

void DebugScreenText::AddWindow(Math::Vector2 position, UtfStringView text, const float colour[4]) {
    Command command;
    command.kind = CommandKind::Window;
    command.first = position;
    command.text = UtfString(text);
    CopyDebugColour(command.colour, colour);
    Queue(std::move(command));
}

void DebugScreenText::AddText(Math::Vector2 position, UtfStringView text, const float colour[4], UtfStringView style) {
    Command command;
    command.kind = CommandKind::Text;
    command.first = position;
    command.text = UtfString(text);
    command.style = UtfString(style);
    CopyDebugColour(command.colour, colour);
    command.fraction = std::sqrt(position.x * position.x + position.y * position.y) <= 1.0f;
    Queue(std::move(command));
}

void DebugScreenText::AddLine(Math::Vector2 start, Math::Vector2 end, const float colour[4], float width) {
    Command command;
    command.kind = CommandKind::Line;
    command.first = start;
    command.second = end;
    command.width = width;
    CopyDebugColour(command.colour, colour);
    Queue(std::move(command));
}

void DebugScreenText::AddRectangle(Math::Vector2 minimum, Math::Vector2 maximum, const float colour[4]) {
    Command command;
    command.kind = CommandKind::Rectangle;
    command.first = minimum;
    command.second = maximum;
    CopyDebugColour(command.colour, colour);
    Queue(std::move(command));
}

void DebugScreenText::AddWorldText(const Math::Vector3& position, UtfStringView text, const float colour[4],
                                   UtfStringView style) {
    const Projection projected = ProjectToScreen(position);
    if (!projected.visible)
        return;
    Command command;
    command.kind = CommandKind::Text;
    command.first = projected.position;
    command.text = UtfString(text);
    command.style = UtfString(style);
    CopyDebugColour(command.colour, colour);
    // Always a fraction: near the bottom right corner its length passes 1.
    command.fraction = true;
    Queue(std::move(command));
}

DebugScreenText::Projection DebugScreenText::ProjectToScreen(const Math::Vector3& p) const {
    Projection result;
    Math::Matrix4 view;
    Math::Matrix4 projection;
    Math::Vector4 front;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        view = m_view;
        projection = m_projection;
        front = m_front;
    }
    const Math::Vector4 v = TransformDebugPoint(view, {p.x, p.y, p.z, 1.0f});
    // The view depth is always taken as in front; the front limit decides.
    const Math::Vector4 c = TransformDebugPoint(projection, {v.x, v.y, -std::fabs(v.z), v.w});
    if (front.x * p.x + front.y * p.y + front.z * p.z + front.w <= 0.0f)
        return result;
    const float x = c.x / c.w;
    const float y = c.y / c.w;
    // A zero w gives infinities or NaN, which fail the range test.
    if (!IsDebugScreenCoordinate(x) || !IsDebugScreenCoordinate(y))
        return result;
    result.visible = true;
    result.position = {x / 2.0f + 0.5f, 0.5f - y / 2.0f};
    return result;
}

void DebugScreenText::BuildFrame(const Math::Matrix4& view, const Math::Matrix4& projection,
                                 const Math::Vector4& front) {
    Vector<Command> commands;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_view = view;
        m_projection = projection;
        m_front = front;
        if (!m_gui || !m_gui->HasScreen())
            return;
        commands.swap(m_commands);
    }
    // The items are made outside the lock: a GUI that queues debug text of its own must not deadlock.
    m_gui->DestroyItems();
    for (const Command& command : commands)
        CreateItem(command);
}

void DebugScreenText::CreateItem(const Command& command) {
    const UtfStringView text(command.text.c_str(), command.text.size());
    switch (command.kind) {
    case CommandKind::Window:
        m_gui->AddWindow(command.first, text, command.colour);
        break;
    case CommandKind::Text: {
        const Math::Vector2 position = command.fraction ? command.first * kScreenExtent : command.first;
        m_gui->AddText(position, text, command.colour, UtfStringView(command.style.c_str(), command.style.size()));
        break;
    }
    case CommandKind::Line:
        m_gui->AddLine(command.first, command.second, command.colour, command.width);
        break;
    case CommandKind::Rectangle:
        m_gui->AddRectangle(command.first, command.second - command.first, command.colour);
        break;
    }
}

void DebugScreenText::Update(float dt, GuiSceneState* state, Math::Vector2 size, float scale) {
    if (!m_gui || !m_gui->HasScreen() || m_gui->GetItemCount() == 0)
        return;
    m_gui->Update(dt, state, size, scale);
}

Math::Vector2 DebugScreenText::GetSceneVector() const { return m_gui ? m_gui->GetSceneVector() : Math::Vector2(); }

void DebugScreenText::Clear() {
    if (m_gui && m_gui->HasScreen())
        m_gui->DestroyItems();
    std::lock_guard<std::mutex> guard(m_mutex);
    m_commands.clear();
}

void DebugScreenText::Shutdown() {
    if (m_gui)
        m_gui->DestroyScreen();
}

std::size_t DebugScreenText::GetQueuedCount() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_commands.size();
}

} // namespace Vant
