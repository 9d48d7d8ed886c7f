#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

class GuiImage;
class GuiRootGroup;
class GuiScene;

// The drawn cursor: the image "cursor_img" in a root group "_cursorRoot_" of a scene, over
// everything else, shown while a drawn cursor is wanted.
class GamepadCursorGui {
public:
    static constexpr const char* kRootName = "_cursorRoot_";
    static constexpr const char* kImageName = "cursor_img";

    // Creates the root group (hidden) in the scene, which outlives the cursor.
    explicit GamepadCursorGui(GuiScene& scene);
    GamepadCursorGui(const GamepadCursorGui&) = delete;
    GamepadCursorGui& operator=(const GamepadCursorGui&) = delete;

    // What the cursor should show: whether it is drawn, its material and where it points, in
    // window fractions (y down).
    void SetCursor(bool drawn, UtfStringView material, const Math::Vector2& position);
    // Shows or hides the cursor and places it; a new material is logged once.
    void Update(float dt);
    void OnInputDeviceChanged(std::uint8_t deviceKind) { m_deviceKind = deviceKind; }

    bool IsShown() const;
    GuiImage* GetImage() const { return m_image; }

private:
    GuiRootGroup* m_root;
    GuiImage* m_image;
    bool m_drawn = false;
    UtfString m_material;
    UtfString m_shownMaterial;
    Math::Vector2 m_position{0.0f, 0.0f};
    std::uint8_t m_deviceKind = 2;
};

} // namespace Vant
