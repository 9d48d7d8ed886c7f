#include "engine/vant/gui/GuiManager.h"

#include "engine/vant/gui/GuiItem.h"
#include "engine/vant/gui/definition/GuiDef.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Vant {

namespace {

constexpr const char* kGuiManagerLocation = "engine/vant/gui/GuiManager";

// The factory's kind picks the class; a definition of another class is a programming error.
template <class TItem, class TDef>
UniquePtr<GuiItem> GuiManagerMake(const GuiDef& definition, UtfStringView name, GuiScene* scene) {
    const auto* typed = dynamic_cast<const TDef*>(&definition);
    if (!typed)
        Abort("!\"Incorrect factory was used!\"", kGuiManagerLocation);
    return MakeUnique<TItem>(GetAllocatorCore(), *typed, name, scene);
}

} // namespace

GuiManager::GuiManager() {
    RegisterFactory("image", &GuiManagerMake<GuiImage, GuiImageDef>);
    RegisterFactory("movie", &GuiManagerMake<GuiImage, GuiImageDef>);
    RegisterFactory("text_line", &GuiManagerMake<GuiTextLine, GuiTextLineDef>);
    RegisterFactory("text_box", &GuiManagerMake<GuiTextLine, GuiTextLineDef>);
    RegisterFactory("group", &GuiManagerMake<GuiGroup, GuiGroupDef>);
    RegisterFactory("root_group", &GuiManagerMake<GuiRootGroup, GuiRootGroupDef>);
}

GuiManager::~GuiManager() = default;

GuiManager& GuiManager::GetInstance() { return *GetSingletonRegistry()->GetOrCreate<GuiManager>(); }

void GuiManager::RegisterFactory(UtfStringView kind, Factory factory) {
    const UtfString key(kind);
    if (m_factories.find(key) != m_factories.end())
        Log(("Warning: ItemFactory for '" + key + "' is already registered").c_str(), kGuiManagerLocation);
    m_factories.insert_or_assign(key, factory);
}

UniquePtr<GuiItem> GuiManager::CreateItem(const GuiDef& definition, UtfStringView name, GuiScene* scene) {
    const auto found = m_factories.find(definition.GetType());
    if (found == m_factories.end()) {
        Log(("GUI Error: Could not find proper GuiItem factory for item '" + definition.GetType() + "'!").c_str(),
            kGuiManagerLocation);
        return {};
    }
    return found->second(definition, name, scene);
}

bool GuiManager::HasMaterial(UtfStringView material) const {
    const ResourceManager* resources = ResourceManager::GetInstance();
    if (!resources || material.empty())
        return false;
    return static_cast<bool>(resources->FindResource(StringHash(material), MakeTypeHash("Material", 8)));
}

} // namespace Vant
