#include "engine/vant/gui/overlay/GamepadCursorGui.h"

#include "engine/vant/gui/GuiItem.h"
#include "engine/vant/gui/GuiScene.h"
#include "engine/vant/gui/definition/GuiDef.h"
#include "vuz/vant/base/Log.h"

namespace Vant {

namespace {
constexpr const char* kGamepadCursorGuiLocation = "engine/vant/gui/overlay/GamepadCursorGui";
constexpr float kGamepadCursorWidth = 1920.0f;
constexpr float kGamepadCursorHeight = 1080.0f;
// Above the tooltips (3000), so that the cursor is never covered.
constexpr float kGamepadCursorPriority = 4000.0f;
} // namespace

GamepadCursorGui::GamepadCursorGui(GuiScene& scene) {
    GuiRootGroupDef definition(kRootName);
    definition.m_size = Math::Vector2(kGamepadCursorWidth, kGamepadCursorHeight);
    definition.m_priority = kGamepadCursorPriority;
    definition.m_fullScreen = GuiRootGroup::kStretch;
    definition.m_visible = false;
    definition.CreateDefinition(kImageName, "image");
    m_root = scene.CreateRootGroup(definition, kRootName);
    m_root->SetHitboxVisible(false);
    m_image = static_cast<GuiImage*>(m_root->FindItemByHash(StringHash(kImageName)));
}

void GamepadCursorGui::SetCursor(bool drawn, UtfStringView material, const Math::Vector2& position) {
    m_drawn = drawn;
    m_material = material;
    m_position = position;
}

void GamepadCursorGui::Update(float) {
    m_root->SetVisible(m_drawn);
    if (!m_drawn || !m_image)
        return;
    if (m_material != m_shownMaterial) {
        m_shownMaterial = m_material;
        if (m_image->SetMaterial(m_material))
            Log(("Using software cursor material: " + m_material).c_str(), kGamepadCursorGuiLocation);
    }
    m_image->SetOffset(Math::Vector2(m_position.x * kGamepadCursorWidth, m_position.y * kGamepadCursorHeight));
}

bool GamepadCursorGui::IsShown() const { return m_root->IsVisible(); }

} // namespace Vant
