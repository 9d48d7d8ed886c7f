#pragma once

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Map.h"

namespace Vant {

class GuiDef;
class GuiItem;
class GuiScene;
class PopupManager;

// The process's GUI manager: the item factories by kind and the popup manager that shows the
// framework's popups.
class GuiManager {
public:
    using Factory = UniquePtr<GuiItem> (*)(const GuiDef& definition, UtfStringView name, GuiScene* scene);

    // Registers the factories of the kinds this build shows.
    GuiManager();
    GuiManager(const GuiManager&) = delete;
    GuiManager& operator=(const GuiManager&) = delete;
    ~GuiManager();

    static GuiManager& GetInstance();

    // A second factory of a kind is logged and replaces the first.
    void RegisterFactory(UtfStringView kind, Factory factory);
    // The item of the definition's kind; null, logged, for a kind without a factory.
    UniquePtr<GuiItem> CreateItem(const GuiDef& definition, UtfStringView name, GuiScene* scene);

    // Set once by the framework's GUI start; null before and after.
    void SetPopupManager(PopupManager* popupManager) { m_popupManager = popupManager; }
    PopupManager* GetPopupManager() const { return m_popupManager; }

    // Whether the resources know a material of that name.
    bool HasMaterial(UtfStringView material) const;

private:
    Map<UtfString, Factory> m_factories;
    PopupManager* m_popupManager = nullptr;
};

} // namespace Vant
