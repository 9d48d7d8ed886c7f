#pragma once

#include <cstdint>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

class GuiRootGroup;
class GuiRootGroupDef;
class GuiSceneState;

// One set of GUIs updated and drawn together: root groups made from root-group definitions, kept
// in draw order by priority. Every operation runs on the one thread that updates the scene.
class GuiScene {
public:
    // The root group of the tooltips, made by the first SetScreenSize.
    static constexpr const char* kTooltipRootName = "#ttRoot#";

    explicit GuiScene(bool scriptsEnabled = true);
    GuiScene(const GuiScene&) = delete;
    GuiScene& operator=(const GuiScene&) = delete;
    ~GuiScene();

    bool AreScriptsEnabled() const { return m_scriptsEnabled; }

    // A root group built from the definition under that name; a name in use is logged and ends
    // the process (callers that may repeat a name ask HasRootInstance first).
    GuiRootGroup* CreateRootGroup(const GuiRootGroupDef& definition, UtfStringView name);
    // An empty root group of a design size and priority, for code to fill.
    GuiRootGroup* CreateRootGroup(UtfStringView name, const Math::Vector2& size, float priority);
    // The root group of that name; a missing name is logged and ends the process.
    GuiRootGroup* GetRootInstance(UtfStringView name) const;
    GuiRootGroup* FindRootGroup(UtfStringView name) const;
    bool HasRootInstance(UtfStringView name) const { return FindRootGroup(name) != nullptr; }
    // Deletes the named root group at once; a missing name is logged.
    void RemoveRootInstance(StringHash name);
    // Every root group in draw order: ascending priority, equal priorities in creation order.
    const Vector<GuiRootGroup*>& GetRoots() const { return m_roots; }

    // The screen size in pixels; the first call makes the tooltip root group.
    void SetScreenSize(const Math::Vector2& size);
    const Math::Vector2& GetScreenSize() const { return m_screenSize; }

    // 1 the game pad, 2 keyboard and mouse: the game pad drives the GUI after kind 1.
    void OnInputDeviceChanged(std::uint8_t deviceKind) { m_padNavigation = deviceKind == 1; }
    bool IsPadNavigation() const { return m_padNavigation; }

    // The frame step into a scene state: the state takes the scene's view (reset starts the
    // state's frame), and the visible root groups are submitted in draw order.
    void Update(float dt, GuiSceneState& state, bool reset);

private:
    GuiRootGroup* AddRoot(UniquePtr<GuiRootGroup> root, StringHash name);

    Map<std::uint32_t, UniquePtr<GuiRootGroup>> m_namedRoots;
    Vector<GuiRootGroup*> m_roots;
    Math::Vector2 m_screenSize{0.0f, 0.0f};
    GuiRootGroup* m_tooltipRoot = nullptr;
    bool m_scriptsEnabled;
    bool m_padNavigation = false;
};

} // namespace Vant
