#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Matrix4.h"
#include "vuz/vant/math/Vector2.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/math/Vector4.h"

namespace Vant {

class DebugScreenGui;
class GuiSceneState;

// On-screen debug drawing for one frame: any thread queues labels, framed windows, lines and
// rectangles (or a label at a world position, projected with the last frame's camera); once per frame
// BuildFrame turns the queue into items of the debug GUI scene, so a label shows for exactly one frame
// unless queued again. The GUI calls (Init, BuildFrame, Update, Clear, Shutdown) come from the GUI
// update and the debug system only; the queue is the one thing other threads touch.
class DebugScreenText {
public:
    // The root group's extent in GUI units; label positions given as screen fractions scale by it.
    static constexpr float kScreenExtent = 1000.0f;
    // Nothing drains the queue while no screen exists (a run without GUI): past this many commands,
    // new ones are dropped rather than grow without end.
    static constexpr std::size_t kMaxQueuedCommands = 16384;

    enum class CommandKind : std::uint8_t { Window = 1, Text = 2, Line = 3, Rectangle = 4 };

    struct Command {
        CommandKind kind = CommandKind::Text;
        // Window and label position, line start, rectangle minimum corner.
        Math::Vector2 first;
        // Line end, rectangle maximum corner.
        Math::Vector2 second;
        float colour[4] = {};
        float width = 0.0f;
        UtfString text;
        UtfString style;
        // The position is a fraction of the screen.
        bool fraction = false;
    };

    struct Projection {
        bool visible = false;
        Math::Vector2 position;
    };

    DebugScreenText();
    ~DebugScreenText();
    DebugScreenText(const DebugScreenText&) = delete;
    DebugScreenText& operator=(const DebugScreenText&) = delete;

    static DebugScreenText& GetInstance();

    // The GUI that builds the items; Init makes its screen. None: commands stay queued.
    void SetGui(UniquePtr<DebugScreenGui> gui);
    DebugScreenGui* GetGui() const;

    // Makes the scene and its screen when missing, and (re)creates the item definitions.
    void Init();

    void AddWindow(Math::Vector2 position, UtfStringView text, const float colour[4]);
    // A position of length at most 1 is a fraction of the screen (0, 0 top left, 1, 1 bottom right);
    // a longer one is in GUI units.
    void AddText(Math::Vector2 position, UtfStringView text, const float colour[4], UtfStringView style);
    void AddLine(Math::Vector2 start, Math::Vector2 end, const float colour[4], float width);
    void AddRectangle(Math::Vector2 minimum, Math::Vector2 maximum, const float colour[4]);
    // Queued when the position is on screen for the last frame's camera; dropped otherwise.
    void AddWorldText(const Math::Vector3& position, UtfStringView text, const float colour[4], UtfStringView style);

    // The position as fractions of the screen, visible when in front of the front limit and inside
    // the view.
    Projection ProjectToScreen(const Math::Vector3& position) const;

    // Once per frame: keeps the camera, then, when the screen exists, replaces the last frame's items
    // with those of the queue and empties it. `front` is the plane (normal x, y, z, distance) a point
    // must lie strictly in front of.
    void BuildFrame(const Math::Matrix4& view, const Math::Matrix4& projection, const Math::Vector4& front);

    // Updates the debug scene when the screen shows anything.
    void Update(float dt, GuiSceneState* state, Math::Vector2 size, float scale);
    Math::Vector2 GetSceneVector() const;

    // Destroys the items and drops the queue.
    void Clear();
    // Destroys the scene and the definitions.
    void Shutdown();

    std::size_t GetQueuedCount() const;

private:
    void Queue(Command&& command);
    void CreateItem(const Command& command);

    Math::Matrix4 m_view;
    Math::Matrix4 m_projection;
    Math::Vector4 m_front;
    UniquePtr<DebugScreenGui> m_gui;
    mutable std::mutex m_mutex;
    Vector<Command> m_commands;
};

} // namespace Vant
