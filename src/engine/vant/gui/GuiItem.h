#pragma once

#include <cstdint>
#include <functional>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

class GuiDef;
class GuiGroup;
class GuiGroupDef;
class GuiImageDef;
class GuiRootGroupDef;
class GuiScene;
class GuiTextLineDef;

// One element of a GUI tree, built from its definition by the GUI manager's factory of its kind
// and owned by its parent group (a root group by its scene).
class GuiItem {
public:
    using Visitor = std::function<void(GuiItem&)>;

    // Changes smaller than this, per component, are not changes.
    static constexpr float kChangeThreshold = 1.1920929e-7f;

    GuiItem(const GuiDef& definition, UtfStringView name, GuiScene* scene);
    GuiItem(const GuiItem&) = delete;
    GuiItem& operator=(const GuiItem&) = delete;
    virtual ~GuiItem();

    const UtfString& GetName() const { return m_name; }
    StringHash GetNameHash() const { return m_nameHash; }
    const UtfString& GetType() const { return m_type; }
    bool IsGroup() const;
    GuiGroup* GetParent() const { return m_parent; }
    void SetParent(GuiGroup* parent) { m_parent = parent; }
    GuiScene* GetScene() const { return m_scene; }
    // The names from the topmost ancestor down, joined with ".".
    UtfString GetFullName() const;

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible);
    bool IsHitboxVisible() const { return m_hitboxVisible; }
    void SetHitboxVisible(bool visible) { m_hitboxVisible = visible; }

    const Math::Vector2& GetOffset() const { return m_offset; }
    // Lays the item out again only when a component changes by more than kChangeThreshold.
    void SetOffset(const Math::Vector2& offset);
    const Math::Vector2& GetScale() const { return m_scale; }
    void SetScale(const Math::Vector2& scale);
    // The laid-out size; false when the item has none.
    virtual bool GetSize(Math::Vector2& size) const;

    // Marks the item for resubmission after a change of placement.
    void UpdateTransform() { m_refresh = 1; }
    void RequestRefresh() { m_refresh = 1; }
    bool IsUpToDate() const { return m_refresh == 0; }
    virtual void ClearRefresh() { m_refresh = 0; }

    // Calls the visitor with every item of the tree, this one first, whose name has that hash.
    virtual void VisitByNameHash(StringHash hash, const Visitor& visitor);
    // Calls the visitor with every item of the tree, this one first.
    virtual void Visit(const Visitor& visitor);
    // Groups resolve a "."-separated path of child names below them and call the visitor with the
    // item found; false when there is none. Other items find nothing.
    virtual bool ApplyToItem(UtfStringView path, const Visitor& visitor);

    // The names of the materials the item and its children show.
    virtual void CollectMaterials(Vector<UtfString>& materials) const;

protected:
    // The kind rebuilds what it shows after a change.
    virtual void OnModified() {}

private:
    UtfString m_name;
    StringHash m_nameHash;
    UtfString m_type;
    GuiGroup* m_parent = nullptr;
    GuiScene* m_scene;
    Math::Vector2 m_offset;
    Math::Vector2 m_scale;
    bool m_visible;
    bool m_hitboxVisible = true;
    std::uint8_t m_refresh = 1;
};

// "image" and "movie": shows a material.
class GuiImage : public GuiItem {
public:
    GuiImage(const GuiImageDef& definition, UtfStringView name, GuiScene* scene);

    const UtfString& GetMaterial() const { return m_material; }
    // True when the item shows that material afterwards; a material the resources do not know is
    // refused (false) and the item keeps what it shows.
    bool SetMaterial(UtfStringView material);
    void CollectMaterials(Vector<UtfString>& materials) const override;

private:
    UtfString m_material;
};

// "text_line" and "text_box": one text.
class GuiTextLine : public GuiItem {
public:
    GuiTextLine(const GuiTextLineDef& definition, UtfStringView name, GuiScene* scene);

    const UtfString& GetText() const { return m_text; }
    // Lays the text out again only when it differs.
    void SetText(UtfStringView text);
    bool IsTranslated() const { return m_translate; }
    // The laid-out text size: nothing is measured until fonts are drawn, so it is empty.
    bool GetSize(Math::Vector2& size) const override;

private:
    UtfString m_text;
    bool m_translate;
};

// A group of child items, built from a group definition's children in name order and kept by
// their name hashes.
class GuiGroup : public GuiItem {
public:
    GuiGroup(const GuiGroupDef& definition, UtfStringView name, GuiScene* scene);
    ~GuiGroup() override;

    // The direct child whose name has that hash; null when there is none.
    GuiItem* FindItemByHash(StringHash hash) const;
    // The item reached by a "."-separated path of child names; null when there is none (a segment
    // that names an item which is not a group is logged).
    GuiItem* FindItemByPath(UtfStringView path) const;
    // A new child built from a definition, under the definition's name; null when the name is taken
    // (logged) or the kind cannot be built.
    GuiItem* CreateChild(const GuiDef& definition);
    std::size_t GetChildCount() const { return m_children.size(); }
    const Math::Vector2& GetGroupSize() const { return m_size; }

    bool GetSize(Math::Vector2& size) const override;
    void ClearRefresh() override;
    void VisitByNameHash(StringHash hash, const Visitor& visitor) override;
    void Visit(const Visitor& visitor) override;
    bool ApplyToItem(UtfStringView path, const Visitor& visitor) override;
    void CollectMaterials(Vector<UtfString>& materials) const override;

private:
    Map<std::uint32_t, UniquePtr<GuiItem>> m_children;
    Math::Vector2 m_size;
};

// The top of a scene's GUI tree, drawn among the scene's root groups by ascending priority.
class GuiRootGroup : public GuiGroup {
public:
    // How the design size maps onto the screen.
    enum ScreenFit : std::uint8_t {
        kFit = 0,
        kStretch = 1,
        kPixels = 2,
        kFitWidth = 3,
        kFitHeight = 4,
        kFitInside = 5
    };

    GuiRootGroup(const GuiRootGroupDef& definition, UtfStringView name, GuiScene* scene);

    float m_priority;
    std::uint8_t m_fullScreen;
};

} // namespace Vant
