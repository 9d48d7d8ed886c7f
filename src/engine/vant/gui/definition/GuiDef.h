#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

class GuiGroupDef;
class PTree;

// The description of one GUI item, read from a GUI file: what the item factory of its kind builds.
// Only the values the running screens use are kept.
class GuiDef {
public:
    GuiDef(UtfStringView name, UtfStringView type);
    GuiDef(const GuiDef&) = delete;
    GuiDef& operator=(const GuiDef&) = delete;
    virtual ~GuiDef();

    const UtfString& GetName() const { return m_name; }
    // The item kind: "image", "text_line", "group", "root_group"...
    const UtfString& GetType() const { return m_type; }
    GuiGroupDef* GetParent() const { return m_parent; }
    void SetParent(GuiGroupDef* parent) { m_parent = parent; }

    // The common keys, then the kind's own.
    virtual void Read(const PTree& node);
    // Appends the names of the materials the item and its children use.
    virtual void CollectMaterials(Vector<UtfString>& materials) const;

    Math::Vector2 m_offset{0.0f, 0.0f};
    Math::Vector2 m_scale{1.0f, 1.0f};
    bool m_visible = true;

private:
    UtfString m_name;
    UtfString m_type;
    GuiGroupDef* m_parent = nullptr;
};

// "image" and "movie": a quad showing a material.
class GuiImageDef : public GuiDef {
public:
    GuiImageDef(UtfStringView name, UtfStringView type = "image");

    void Read(const PTree& node) override;
    void CollectMaterials(Vector<UtfString>& materials) const override;

    UtfString m_material;
};

// "text_line" and "text_box": a text, a localisation key when translated.
class GuiTextLineDef : public GuiDef {
public:
    GuiTextLineDef(UtfStringView name, UtfStringView type = "text_line");

    void Read(const PTree& node) override;

    UtfString m_content;
    bool m_translate = false;
};

// A group of child definitions kept in the byte order of their names.
class GuiGroupDef : public GuiDef {
public:
    using Children = Map<UtfString, SharedPtr<GuiDef>>;

    GuiGroupDef(UtfStringView name, UtfStringView type = "group");
    ~GuiGroupDef() override;

    // The common keys, "width" and "height", then every child block that has a "type".
    void Read(const PTree& node) override;
    void CollectMaterials(Vector<UtfString>& materials) const override;

    // A new child of the kind named by `type` (an unknown kind gives a text line that says so);
    // null, and logged, when the name is taken.
    GuiDef* CreateDefinition(UtfStringView name, UtfStringView type);
    const Children& GetChildren() const { return m_children; }
    // The direct child of that name, or null.
    GuiDef* FindChild(UtfStringView name) const;

    Math::Vector2 m_size{-1.0f, -1.0f};

protected:
    // Reads one child block when it has a "type" of its own and values.
    void ReadChild(UtfStringView key, const PTree& block);

private:
    Children m_children;
};

// The top of a GUI file: a group with its screen fit and draw priority.
class GuiRootGroupDef : public GuiGroupDef {
public:
    explicit GuiRootGroupDef(UtfStringView name);

    // The "GUI" block. False, with the error logged, when "id", "width" or "height" is missing.
    bool ReadRoot(const PTree& node);

    float m_priority = 0.0f;
    std::uint8_t m_fullScreen = 0;
};

// Reads GUI file text: the "GUI" block into a root definition named by its "id". Null, with the
// reason logged under the source name, when the text holds no usable "GUI" block.
SharedPtr<GuiRootGroupDef> ReadGuiDefinition(UtfStringView text, UtfStringView source);

} // namespace Vant
