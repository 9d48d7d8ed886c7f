#pragma once

#include <cstdint>
#include <utility>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/List.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/data/TreeNodeAllocator.h"

namespace pugi {
class xml_node;
}

namespace Vant {

class TypeRegistry;

// Property tree: a node has a value text, an ordered list of (key, child) entries in which keys may
// repeat and insertion order is kept, and attributes ordered by name. Paths name nested children
// with "/" between the keys; at each level the first child of that key is taken; an empty path is
// the node itself. Children live in a list, so a reference to a child stays valid while siblings
// are added or removed.
class PTree {
public:
    using Entry = std::pair<UtfString, PTree>;
    // Children are stored in chunks per thread, in the order they are added (see TreeNodeAllocator).
    using ChildList = List<Entry, TreeNodeAllocator<Entry>>;
    using AttributeMap = Map<UtfString, UtfString>;
    using iterator = ChildList::iterator;
    using const_iterator = ChildList::const_iterator;

    // The value of the shared tree that GetChild returns for a path that does not exist.
    static constexpr const char* kMissingChildValue = "PTree::GetChild error - incorrect path";

    PTree();
    explicit PTree(UtfStringView value);
    // Copies are deep: value, attributes and every child.
    PTree(const PTree& other);
    PTree(PTree&& other) noexcept;
    PTree& operator=(const PTree& other);
    PTree& operator=(PTree&& other) noexcept;
    ~PTree();

    // The node's own value.
    const UtfString& GetValue() const { return m_value; }
    UtfString& GetValue() { return m_value; }
    void SetValue(UtfStringView value) { m_value = value; }

    // Children in order.
    iterator begin() { return m_children.begin(); }
    iterator end() { return m_children.end(); }
    const_iterator begin() const { return m_children.begin(); }
    const_iterator end() const { return m_children.end(); }
    std::size_t GetChildCount() const { return m_children.size(); }
    bool HasChildren() const { return !m_children.empty(); }
    ChildList& GetChildren() { return m_children; }
    const ChildList& GetChildren() const { return m_children; }

    // Appends a child under the key taken literally (no path split), also when the key exists.
    PTree& AddChild(UtfStringView key, const PTree& tree);
    PTree& AddChild(UtfStringView key, PTree&& tree);
    PTree& AddChild(UtfStringView key, UtfStringView value);
    PTree& AddChild(UtfStringView key, const char* value) { return AddChild(key, UtfStringView(value)); }
    PTree& AddChild(UtfStringView key, const UtfString& value) { return AddChild(key, UtfStringView(value)); }
    // Removes one entry; returns the entry that followed.
    iterator RemoveChild(const_iterator position);
    // Removes the first child of that key (no path split); false when there is none.
    bool RemoveChild(UtfStringView key);
    void Clear();

    // Path look-ups.
    bool HasChild(UtfStringView path) const;
    // The child at the path, or null.
    PTree* FindChild(UtfStringView path);
    const PTree* FindChild(UtfStringView path) const;
    // The child at the path; when absent, a shared tree without children whose value is
    // kMissingChildValue. That tree is read-only: use GetOrAddChild or FindChild to change a child.
    const PTree& GetChild(UtfStringView path) const;
    // The child at the path, created together with the missing nodes on the way.
    PTree& GetOrAddChild(UtfStringView path);

    // Value reads by path.
    // Copies the child's value (or the default when absent) into `out`; true when the child exists.
    bool TryGetValue(UtfStringView path, UtfString& out, UtfStringView defaultValue) const;
    // The same as a view into the tree (or the default view).
    bool TryGetValue(UtfStringView path, UtfStringView& out, UtfStringView defaultValue) const;
    // The child's value text, or the default itself.
    const UtfString& GetValueOr(UtfStringView path, const UtfString& defaultValue) const;
    // The child's value read as a float, or the default when the child is absent.
    float GetValueOr(UtfStringView path, float defaultValue) const;
    // A copy of the child's value text, or of the default.
    UtfString GetString(UtfStringView path, UtfStringView defaultValue) const;
    // The child's value (or the default's decimal text) read as a decimal integer from its start;
    // 0 when it does not start with a number or does not fit.
    std::int32_t GetInt(UtfStringView path, std::int32_t defaultValue) const;
    // The child's value (or the default's float text) read as a float from its start; 0 when it
    // does not start with a number.
    float GetFloat(UtfStringView path, float defaultValue) const;
    // True only when the value (or the default digit) reads as the decimal integer 1.
    bool GetBool(UtfStringView path, bool defaultValue) const;
    // When the child exists: its leading decimal digits into `out` (0 without a digit or above
    // 32 bits) and true. Otherwise the default and false.
    bool TryGetUInt(UtfStringView path, std::uint32_t& out, std::uint32_t defaultValue) const;

    // Value writes by path; the path is created first and an existing value replaced.
    PTree& SetValue(UtfStringView path, UtfStringView value);
    PTree& SetValue(UtfStringView path, const char* value) { return SetValue(path, UtfStringView(value)); }
    PTree& SetValue(UtfStringView path, const UtfString& value) { return SetValue(path, UtfStringView(value)); }
    // Round-trip float text.
    PTree& SetFloat(UtfStringView path, float value);
    // Decimal, "-" before negative values; booleans as 0 or 1.
    PTree& SetInt(UtfStringView path, std::int32_t value);
    PTree& SetBool(UtfStringView path, bool value) { return SetInt(path, value ? 1 : 0); }
    // Decimal digits, no sign.
    PTree& SetUInt(UtfStringView path, std::uint32_t value);

    // Typed values under a key: a read of an absent key or of a text that is no such number leaves
    // `value` as it is and returns false.
    void Put(UtfStringView key, UtfStringView value) { SetValue(key, value); }
    void Put(UtfStringView key, std::int32_t value) { SetInt(key, value); }
    void Put(UtfStringView key, std::uint16_t value) { SetUInt(key, value); }
    bool Get(UtfStringView key, UtfString& value) const;
    bool Get(UtfStringView key, std::int32_t& value) const;
    bool Get(UtfStringView key, std::uint16_t& value) const;

    // Attributes of this node, by plain name.
    void SetAttribute(UtfStringView name, UtfStringView value);
    bool HasAttribute(UtfStringView name) const;
    // A copy of the attribute, or of the default when absent.
    UtfString GetAttribute(UtfStringView name, UtfStringView defaultValue) const;
    // The attribute's value; an empty text when absent.
    const UtfString& GetAttribute(UtfStringView name) const;
    bool RemoveAttribute(UtfStringView name);
    const AttributeMap& GetAttributes() const { return m_attributes; }
    AttributeMap& GetAttributes() { return m_attributes; }

    // Appends the XML element (attributes, child elements in document order, text as value) as a
    // child of this node; see PTreeReaderXml::FromXmlNode.
    bool FromXmlNode(const pugi::xml_node& element);

private:
    // Files the members in the reflection record.
    friend void RegisterPTreeType(TypeRegistry& registry);

    const_iterator FindKey(UtfStringView key) const;
    iterator FindKey(UtfStringView key);

    ChildList m_children;
    AttributeMap m_attributes;
    UtfString m_value;
};

} // namespace Vant
