#include "engine/vant/gui/GuiScene.h"

#include <algorithm>

#include "engine/vant/gui/GuiItem.h"
#include "engine/vant/gui/GuiSceneState.h"
#include "engine/vant/gui/definition/GuiDef.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"

namespace Vant {

namespace {
constexpr const char* kGuiSceneLocation = "engine/vant/gui/GuiScene";
} // namespace

GuiScene::GuiScene(bool scriptsEnabled) : m_scriptsEnabled(scriptsEnabled) {}

GuiScene::~GuiScene() = default;

GuiRootGroup* GuiScene::CreateRootGroup(const GuiRootGroupDef& definition, UtfStringView name) {
    if (definition.GetType() != "root_group")
        Abort("false", kGuiSceneLocation);
    const StringHash hash(name);
    if (m_namedRoots.find(hash.GetHash()) != m_namedRoots.end()) {
        Log(("Error: GUI name already in use: " + UtfString(name)).c_str(), kGuiSceneLocation);
        Abort("false", kGuiSceneLocation);
    }
    return AddRoot(MakeUnique<GuiRootGroup>(GetAllocatorCore(), definition, name, this), hash);
}

GuiRootGroup* GuiScene::CreateRootGroup(UtfStringView name, const Math::Vector2& size, float priority) {
    GuiRootGroupDef definition(name);
    definition.m_size = size;
    definition.m_priority = priority;
    return CreateRootGroup(definition, name);
}

GuiRootGroup* GuiScene::AddRoot(UniquePtr<GuiRootGroup> root, StringHash name) {
    GuiRootGroup* result = root.get();
    m_namedRoots.emplace(name.GetHash(), std::move(root));
    m_roots.push_back(result);
    // Sorted only here: a priority changed later counts from the next creation on.
    std::stable_sort(m_roots.begin(), m_roots.end(),
                     [](const GuiRootGroup* a, const GuiRootGroup* b) { return a->m_priority < b->m_priority; });
    return result;
}

GuiRootGroup* GuiScene::GetRootInstance(UtfStringView name) const {
    GuiRootGroup* root = FindRootGroup(name);
    if (!root) {
        Log(("Error: Unable to find gui instance: " + UtfString(name)).c_str(), kGuiSceneLocation);
        Abort("false", kGuiSceneLocation);
    }
    return root;
}

GuiRootGroup* GuiScene::FindRootGroup(UtfStringView name) const {
    const auto found = m_namedRoots.find(StringHash(name).GetHash());
    return found != m_namedRoots.end() ? found->second.get() : nullptr;
}

void GuiScene::RemoveRootInstance(StringHash name) {
    const auto found = m_namedRoots.find(name.GetHash());
    if (found == m_namedRoots.end()) {
        const char* text = name.GetString();
        Log((UtfString("Warning: Unable to remove gui root instance: ") + (text ? text : "")).c_str(),
            kGuiSceneLocation);
        return;
    }
    GuiRootGroup* root = found->second.get();
    m_roots.erase(std::find(m_roots.begin(), m_roots.end(), root));
    if (root == m_tooltipRoot)
        m_tooltipRoot = nullptr;
    m_namedRoots.erase(found);
}

void GuiScene::SetScreenSize(const Math::Vector2& size) {
    m_screenSize = size;
    if (m_tooltipRoot)
        return;
    m_tooltipRoot = CreateRootGroup(kTooltipRootName, Math::Vector2(1920.0f, 1080.0f), 3000.0f);
    // The tooltip layer is never hit and keeps its design aspect on any screen.
    m_tooltipRoot->SetHitboxVisible(false);
    m_tooltipRoot->m_fullScreen = GuiRootGroup::kFitInside;
}

void GuiScene::Update(float, GuiSceneState& state, bool reset) {
    if (reset)
        state.Reset();
    state.SetScreenSize(m_screenSize);
    for (GuiRootGroup* root : m_roots) {
        if (!root->IsVisible())
            continue;
        state.AddRoot(root->GetNameHash());
        root->ClearRefresh();
    }
}

} // namespace Vant
