#include "engine/vant/gui/GuiItem.h"

#include <cmath>
#include <string_view>

#include "engine/vant/gui/GuiManager.h"
#include "engine/vant/gui/definition/GuiDef.h"
#include "vuz/vant/base/Log.h"

namespace Vant {

namespace {

constexpr const char* kGuiGroupLocation = "engine/vant/gui/GuiGroup";

bool GuiItemDiffers(const Math::Vector2& a, const Math::Vector2& b) {
    return std::fabs(a.x - b.x) > GuiItem::kChangeThreshold || std::fabs(a.y - b.y) > GuiItem::kChangeThreshold;
}

} // namespace

GuiItem::GuiItem(const GuiDef& definition, UtfStringView name, GuiScene* scene)
    : m_name(name), m_nameHash(name), m_type(definition.GetType()), m_scene(scene), m_offset(definition.m_offset),
      m_scale(definition.m_scale), m_visible(definition.m_visible) {}

GuiItem::~GuiItem() = default;

bool GuiItem::IsGroup() const { return m_type == "group" || m_type == "root_group"; }

UtfString GuiItem::GetFullName() const {
    UtfString name = m_name;
    for (const GuiItem* parent = m_parent; parent; parent = parent->GetParent())
        name = parent->GetName() + "." + name;
    return name;
}

void GuiItem::SetVisible(bool visible) {
    if (m_visible == visible)
        return;
    m_visible = visible;
    RequestRefresh();
}

void GuiItem::SetOffset(const Math::Vector2& offset) {
    if (!GuiItemDiffers(offset, m_offset))
        return;
    m_offset = offset;
    UpdateTransform();
}

void GuiItem::SetScale(const Math::Vector2& scale) {
    if (!GuiItemDiffers(scale, m_scale))
        return;
    m_scale = scale;
    UpdateTransform();
}

bool GuiItem::GetSize(Math::Vector2& size) const {
    size = Math::Vector2(0.0f, 0.0f);
    return false;
}

void GuiItem::VisitByNameHash(StringHash hash, const Visitor& visitor) {
    if (m_nameHash == hash)
        visitor(*this);
}

void GuiItem::Visit(const Visitor& visitor) { visitor(*this); }

bool GuiItem::ApplyToItem(UtfStringView, const Visitor&) { return false; }

void GuiItem::CollectMaterials(Vector<UtfString>&) const {}

GuiImage::GuiImage(const GuiImageDef& definition, UtfStringView name, GuiScene* scene)
    : GuiItem(definition, name, scene), m_material(definition.m_material) {}

bool GuiImage::SetMaterial(UtfStringView material) {
    if (UtfStringView(m_material) == material)
        return true;
    if (!GuiManager::GetInstance().HasMaterial(material))
        return false;
    m_material = material;
    OnModified();
    RequestRefresh();
    return true;
}

void GuiImage::CollectMaterials(Vector<UtfString>& materials) const {
    if (!m_material.empty())
        materials.push_back(m_material);
}

GuiTextLine::GuiTextLine(const GuiTextLineDef& definition, UtfStringView name, GuiScene* scene)
    : GuiItem(definition, name, scene), m_text(definition.m_content), m_translate(definition.m_translate) {}

void GuiTextLine::SetText(UtfStringView text) {
    if (UtfStringView(m_text) == text)
        return;
    m_text = text;
    OnModified();
    UpdateTransform();
}

bool GuiTextLine::GetSize(Math::Vector2& size) const {
    size = Math::Vector2(0.0f, 0.0f);
    return false;
}

GuiGroup::GuiGroup(const GuiGroupDef& definition, UtfStringView name, GuiScene* scene)
    : GuiItem(definition, name, scene), m_size(definition.m_size) {
    for (const auto& [childName, child] : definition.GetChildren())
        CreateChild(*child);
}

GuiGroup::~GuiGroup() = default;

GuiItem* GuiGroup::FindItemByHash(StringHash hash) const {
    const auto found = m_children.find(hash.GetHash());
    return found != m_children.end() ? found->second.get() : nullptr;
}

GuiItem* GuiGroup::FindItemByPath(UtfStringView path) const {
    std::string_view rest(path.data(), path.size());
    const GuiGroup* group = this;
    while (!rest.empty()) {
        const std::size_t dot = rest.find('.');
        const std::string_view segment = rest.substr(0, dot);
        GuiItem* child = group->FindItemByHash(StringHash(UtfStringView(segment.data(), segment.size())));
        if (!child || dot == std::string_view::npos)
            return child;
        if (!child->IsGroup()) {
            Log(("Error: " + UtfString(UtfStringView(segment.data(), segment.size())) + " is not a group").c_str(),
                kGuiGroupLocation);
            return nullptr;
        }
        group = static_cast<const GuiGroup*>(child);
        rest = rest.substr(dot + 1);
    }
    return nullptr;
}

GuiItem* GuiGroup::CreateChild(const GuiDef& definition) {
    const StringHash hash(definition.GetName());
    if (m_children.find(hash.GetHash()) != m_children.end()) {
        Log(("Gui id (" + definition.GetName() + ") is already taken in group: " + GetName()).c_str(),
            kGuiGroupLocation);
        return nullptr;
    }
    UniquePtr<GuiItem> item = GuiManager::GetInstance().CreateItem(definition, definition.GetName(), GetScene());
    if (!item)
        return nullptr;
    item->SetParent(this);
    GuiItem* result = item.get();
    m_children.emplace(hash.GetHash(), std::move(item));
    RequestRefresh();
    return result;
}

bool GuiGroup::GetSize(Math::Vector2& size) const {
    size = m_size;
    return true;
}

void GuiGroup::ClearRefresh() {
    GuiItem::ClearRefresh();
    for (auto& [hash, child] : m_children)
        child->ClearRefresh();
}

void GuiGroup::VisitByNameHash(StringHash hash, const Visitor& visitor) {
    GuiItem::VisitByNameHash(hash, visitor);
    for (auto& [childHash, child] : m_children)
        child->VisitByNameHash(hash, visitor);
}

void GuiGroup::Visit(const Visitor& visitor) {
    GuiItem::Visit(visitor);
    for (auto& [hash, child] : m_children)
        child->Visit(visitor);
}

bool GuiGroup::ApplyToItem(UtfStringView path, const Visitor& visitor) {
    GuiItem* item = FindItemByPath(path);
    if (!item)
        return false;
    visitor(*item);
    return true;
}

void GuiGroup::CollectMaterials(Vector<UtfString>& materials) const {
    for (const auto& [hash, child] : m_children)
        child->CollectMaterials(materials);
}

GuiRootGroup::GuiRootGroup(const GuiRootGroupDef& definition, UtfStringView name, GuiScene* scene)
    : GuiGroup(definition, name, scene), m_priority(definition.m_priority), m_fullScreen(definition.m_fullScreen) {}

} // namespace Vant
