#include "engine/vant/gui/definition/GuiDef.h"

#include <cstdlib>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"

namespace Vant {

namespace {

constexpr const char* kGuiGroupDefLocation = "engine/vant/gui/definition/GuiGroupDef";
constexpr const char* kGuiRootGroupDefLocation = "engine/vant/gui/definition/GuiRootGroupDef";

// The first child of that key, without the path splitting of PTree lookups (keys may hold "/").
const PTree* GuiDefFindKey(const PTree& node, UtfStringView key) {
    for (const PTree::Entry& entry : node)
        if (UtfStringView(entry.first) == key)
            return &entry.second;
    return nullptr;
}

// Numbers read as C's conversions do: leading digits count, anything else is 0.
float GuiDefFloat(const PTree& node, UtfStringView key, float fallback) {
    const PTree* child = GuiDefFindKey(node, key);
    return child ? std::strtof(child->GetValue().c_str(), nullptr) : fallback;
}

long GuiDefInteger(const PTree& node, UtfStringView key, long fallback) {
    const PTree* child = GuiDefFindKey(node, key);
    return child ? std::strtol(child->GetValue().c_str(), nullptr, 10) : fallback;
}

} // namespace

GuiDef::GuiDef(UtfStringView name, UtfStringView type) : m_name(name), m_type(type) {}

GuiDef::~GuiDef() = default;

void GuiDef::Read(const PTree& node) {
    m_offset.x = GuiDefFloat(node, "offset_x", m_offset.x);
    m_offset.y = GuiDefFloat(node, "offset_y", m_offset.y);
    m_scale.x = GuiDefFloat(node, "scale_x", m_scale.x);
    m_scale.y = GuiDefFloat(node, "scale_y", m_scale.y);
    // An integer: the word "true" reads as 0, as the files have always been read.
    m_visible = GuiDefInteger(node, "visible", 1) != 0;
}

void GuiDef::CollectMaterials(Vector<UtfString>&) const {}

GuiImageDef::GuiImageDef(UtfStringView name, UtfStringView type) : GuiDef(name, type) {}

void GuiImageDef::Read(const PTree& node) {
    GuiDef::Read(node);
    if (const PTree* material = GuiDefFindKey(node, "material"))
        m_material = material->GetValue();
}

void GuiImageDef::CollectMaterials(Vector<UtfString>& materials) const {
    if (!m_material.empty())
        materials.push_back(m_material);
}

GuiTextLineDef::GuiTextLineDef(UtfStringView name, UtfStringView type) : GuiDef(name, type) {}

void GuiTextLineDef::Read(const PTree& node) {
    if (const PTree* content = GuiDefFindKey(node, "content"))
        m_content = content->GetValue();
    m_translate = GuiDefInteger(node, "translate", 1) != 0;
    GuiDef::Read(node);
}

GuiGroupDef::GuiGroupDef(UtfStringView name, UtfStringView type) : GuiDef(name, type) {}

GuiGroupDef::~GuiGroupDef() = default;

void GuiGroupDef::Read(const PTree& node) {
    GuiDef::Read(node);
    m_size.x = GuiDefFloat(node, "width", m_size.x);
    m_size.y = GuiDefFloat(node, "height", m_size.y);
    for (const PTree::Entry& entry : node)
        ReadChild(entry.first, entry.second);
}

void GuiGroupDef::ReadChild(UtfStringView key, const PTree& block) {
    const PTree* type = block.HasChildren() ? GuiDefFindKey(block, "type") : nullptr;
    if (!type)
        return;
    if (GuiDef* child = CreateDefinition(key, type->GetValue()))
        child->Read(block);
}

void GuiGroupDef::CollectMaterials(Vector<UtfString>& materials) const {
    for (const auto& [name, child] : m_children)
        child->CollectMaterials(materials);
}

GuiDef* GuiGroupDef::CreateDefinition(UtfStringView name, UtfStringView type) {
    const UtfString key(name);
    if (m_children.find(key) != m_children.end()) {
        Log(("Error: Gui definition name '" + key + "' is already taken in requested group.").c_str(),
            kGuiGroupDefLocation);
        return nullptr;
    }
    Allocator* allocator = GetAllocatorCore();
    SharedPtr<GuiDef> child;
    if (type == "image" || type == "movie")
        child = MakeShared<GuiImageDef>(allocator, name, type);
    else if (type == "text_line" || type == "text_box")
        child = MakeShared<GuiTextLineDef>(allocator, name, type);
    else if (type == "group")
        child = MakeShared<GuiGroupDef>(allocator, name);
    else {
        // Kinds this build cannot show yet, and misspelt ones, show as a text that says so.
        auto text = MakeShared<GuiTextLineDef>(allocator, name);
        text->m_content = "ERROR:invalid def type";
        child = text;
    }
    child->SetParent(this);
    GuiDef* result = child.get();
    m_children.emplace(key, std::move(child));
    return result;
}

GuiDef* GuiGroupDef::FindChild(UtfStringView name) const {
    const auto found = m_children.find(UtfString(name));
    return found != m_children.end() ? found->second.get() : nullptr;
}

GuiRootGroupDef::GuiRootGroupDef(UtfStringView name) : GuiGroupDef(name, "root_group") {}

bool GuiRootGroupDef::ReadRoot(const PTree& node) {
    for (const char* key : {"id", "width", "height"}) {
        if (!GuiDefFindKey(node, key)) {
            Log((UtfString("Corrupted GUI file: Missing requiered field: GUI.") + key).c_str(),
                kGuiRootGroupDefLocation);
            return false;
        }
    }
    GuiGroupDef::Read(node);
    m_fullScreen = static_cast<std::uint8_t>(GuiDefInteger(node, "full_screen", 0));
    m_priority = GuiDefFloat(node, "priority", 0.0f);
    if (const PTree* layout = GuiDefFindKey(node, "layout")) {
        for (const PTree::Entry& entry : *layout) {
            if (!GuiDefFindKey(entry.second, "type")) {
                Log(("Warning: missing type of item " + entry.first + " at " + GetName()).c_str(),
                    kGuiRootGroupDefLocation);
                continue;
            }
            ReadChild(entry.first, entry.second);
        }
    }
    return true;
}

SharedPtr<GuiRootGroupDef> ReadGuiDefinition(UtfStringView text, UtfStringView source) {
    PTree tree;
    ReadKvpText(text, source, tree);
    const PTree* gui = GuiDefFindKey(tree, "GUI");
    if (!gui) {
        Log(("[ERROR] GUI file `" + UtfString(source) + "` has no GUI block").c_str(), kGuiRootGroupDefLocation);
        return {};
    }
    const PTree* id = GuiDefFindKey(*gui, "id");
    auto root = MakeShared<GuiRootGroupDef>(GetAllocatorCore(), id ? UtfStringView(id->GetValue()) : UtfStringView());
    if (!root->ReadRoot(*gui))
        return {};
    return root;
}

} // namespace Vant
