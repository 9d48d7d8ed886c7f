#pragma once

#include <cstddef>

#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

class GuiSceneState;

// The GUI side of the debug screen: a GUI scene of its own with the root group "debug_screen", the
// four item definitions ("debug_overlay_item_def", "debug_overlay_line_def",
// "debug_overlay_rect_def", "debug_overlay_window_def") and the items made from them. The GUI fills
// it in; the collector only decides what is drawn where. Positions are in the screen's GUI units.
class DebugScreenGui {
public:
    DebugScreenGui() = default;
    DebugScreenGui(const DebugScreenGui&) = delete;
    DebugScreenGui& operator=(const DebugScreenGui&) = delete;
    virtual ~DebugScreenGui();

    virtual bool HasScreen() const = 0;
    // The scene and its root group, `extent` GUI units square.
    virtual void CreateScreen(float extent) = 0;
    // Recreates the text, line and rectangle definitions, makes the window definition when there is
    // none, and finalises all four.
    virtual void CreateDefinitions() = 0;
    // The scene and all four definitions.
    virtual void DestroyScreen() = 0;

    virtual std::size_t GetItemCount() const = 0;
    virtual void DestroyItems() = 0;
    virtual void AddWindow(Math::Vector2 position, UtfStringView text, const float colour[4]) = 0;
    // An empty style keeps the definition's.
    virtual void AddText(Math::Vector2 position, UtfStringView text, const float colour[4], UtfStringView style) = 0;
    virtual void AddLine(Math::Vector2 start, Math::Vector2 end, const float colour[4], float width) = 0;
    virtual void AddRectangle(Math::Vector2 corner, Math::Vector2 size, const float colour[4]) = 0;

    // Scales the screen to the GUI size and updates the scene into the frame's scene state.
    virtual void Update(float dt, GuiSceneState* state, Math::Vector2 size, float scale) = 0;
    virtual Math::Vector2 GetSceneVector() const = 0;
};

} // namespace Vant
