#include "marrowlance/app/ResourceVolumePopup.h"

#include "engine/vant/gui/GuiItem.h"

namespace Marrowlance {

namespace {

// Room around the name inside the fill.
constexpr float kResourcePopupNamePadding = 7.0f + 5.0f;

// The item at the path, as its kind, or null when there is none or it is of another kind.
template <class TItem> TItem* ResourcePopupItem(Vant::GuiGroup& popup, const char* path) {
    return dynamic_cast<TItem*>(popup.FindItemByPath(path));
}

float ResourcePopupWidth(const Vant::GuiItem* item) {
    Vant::Math::Vector2 size;
    if (item)
        item->GetSize(size);
    return size.x;
}

} // namespace

float FillResourcePopup(Vant::GuiGroup& popup, const ResourcePopupContent& content) {
    float nameWidth = 0.0f;
    if (auto* name = ResourcePopupItem<Vant::GuiTextLine>(popup, "resource_popup.resource")) {
        name->SetText(content.name);
        nameWidth = ResourcePopupWidth(name);
    }
    if (auto* amount = ResourcePopupItem<Vant::GuiTextLine>(popup, "resource_popup.amount"))
        amount->SetText(FormatResourcePopupAmount(content.infinite, content.amount));
    if (auto* icon = ResourcePopupItem<Vant::GuiImage>(popup, "resource_popup.icon")) {
        if (!icon->SetMaterial(content.icon))
            icon->SetMaterial(kResourcePopupMissingIcon);
    }
    const float rightWidth = ResourcePopupWidth(popup.FindItemByPath("resource_popup.bg_right"));
    float fill = nameWidth + kResourcePopupNamePadding - rightWidth;
    if (!(fill > 0.0f))
        fill = 0.0f;
    float fillX = 0.0f;
    if (Vant::GuiItem* background = popup.FindItemByPath("resource_popup.bg_fill")) {
        const float width = ResourcePopupWidth(background);
        // An item without a width cannot be stretched to a length: it keeps its scale.
        if (width > 0.0f)
            background->SetScale(Vant::Math::Vector2(fill / width, 1.0f));
        fillX = background->GetOffset().x;
    }
    if (Vant::GuiItem* right = popup.FindItemByPath("resource_popup.bg_right"))
        right->SetOffset(Vant::Math::Vector2(fillX + fill, right->GetOffset().y));
    return fill;
}

} // namespace Marrowlance
