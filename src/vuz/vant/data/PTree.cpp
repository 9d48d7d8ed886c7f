#include "vuz/vant/data/PTree.h"

#include <charconv>
#include <cstring>

#include "vuz/vant/base/NumberText.h"
#include "vuz/vant/base/ParseFloat.h"
#include "vuz/vant/base/StringUtils.h"
#include "vuz/vant/data/PTreeReaderXml.h"

namespace Vant {
namespace {

// The next key of a path: the text up to the next "/" (or the end); `rest` moves past it.
UtfStringView NextKey(UtfStringView& rest) {
    const char* begin = rest.begin();
    const char* end = rest.end();
    const char* slash = begin;
    while (slash != end && *slash != '/')
        ++slash;
    const UtfStringView key(begin, static_cast<std::size_t>(slash - begin));
    rest = slash == end ? UtfStringView() : UtfStringView(slash + 1, static_cast<std::size_t>(end - slash - 1));
    return key;
}

bool IsLastKey(UtfStringView rest) { return rest.data() == nullptr; }

bool KeyEquals(const UtfString& key, UtfStringView other) {
    return key.size() == other.size() &&
           (other.size() == 0 || std::memcmp(key.data(), other.data(), other.size()) == 0);
}

// A decimal integer with an optional sign at the very start; false without digits or on overflow.
bool ParseInt(UtfStringView text, std::int32_t& value) {
    const char* begin = text.begin();
    if (begin != text.end() && *begin == '+' && begin + 1 != text.end() && begin[1] != '-')
        ++begin;
    std::int32_t parsed = 0;
    const auto result = std::from_chars(begin, text.end(), parsed, 10);
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

} // namespace

PTree::PTree() = default;
PTree::PTree(UtfStringView value) : m_value(value) {}
PTree::PTree(const PTree& other) = default;
PTree::PTree(PTree&& other) noexcept = default;
PTree::~PTree() = default;

PTree& PTree::operator=(const PTree& other) {
    if (this != &other) {
        // Built aside first: `other` may be a descendant of this node.
        PTree copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PTree& PTree::operator=(PTree&& other) noexcept {
    if (this != &other) {
        // Moved aside first: `other` may be a descendant of this node, which the swap frees.
        ChildList children(std::move(other.m_children));
        AttributeMap attributes(std::move(other.m_attributes));
        UtfString value(std::move(other.m_value));
        m_children.swap(children);
        m_attributes.swap(attributes);
        m_value.swap(value);
    }
    return *this;
}

PTree& PTree::AddChild(UtfStringView key, const PTree& tree) {
    // Copied before insertion: `tree` may be this node.
    PTree copy(tree);
    return AddChild(key, std::move(copy));
}

PTree& PTree::AddChild(UtfStringView key, PTree&& tree) {
    m_children.emplace_back(UtfString(key), std::move(tree));
    return m_children.back().second;
}

PTree& PTree::AddChild(UtfStringView key, UtfStringView value) { return AddChild(key, PTree(value)); }

PTree::iterator PTree::RemoveChild(const_iterator position) { return m_children.erase(position); }

bool PTree::RemoveChild(UtfStringView key) {
    const auto it = FindKey(key);
    if (it == m_children.end())
        return false;
    m_children.erase(it);
    return true;
}

void PTree::Clear() {
    m_children.clear();
    m_attributes.clear();
    m_value.clear();
}

PTree::const_iterator PTree::FindKey(UtfStringView key) const {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (KeyEquals(it->first, key))
            return it;
    }
    return m_children.end();
}

PTree::iterator PTree::FindKey(UtfStringView key) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (KeyEquals(it->first, key))
            return it;
    }
    return m_children.end();
}

const PTree* PTree::FindChild(UtfStringView path) const {
    const PTree* node = this;
    if (path.empty())
        return node;
    UtfStringView rest = path;
    while (true) {
        const UtfStringView key = NextKey(rest);
        const auto it = node->FindKey(key);
        if (it == node->m_children.end())
            return nullptr;
        node = &it->second;
        if (IsLastKey(rest))
            return node;
    }
}

PTree* PTree::FindChild(UtfStringView path) {
    return const_cast<PTree*>(static_cast<const PTree*>(this)->FindChild(path));
}

bool PTree::HasChild(UtfStringView path) const { return FindChild(path) != nullptr; }

const PTree& PTree::GetChild(UtfStringView path) const {
    if (const PTree* child = FindChild(path))
        return *child;
    static const PTree missing{UtfStringView(kMissingChildValue)};
    return missing;
}

PTree& PTree::GetOrAddChild(UtfStringView path) {
    PTree* node = this;
    if (path.empty())
        return *node;
    UtfStringView rest = path;
    while (true) {
        const UtfStringView key = NextKey(rest);
        const auto it = node->FindKey(key);
        node = it == node->m_children.end() ? &node->AddChild(key, PTree()) : &it->second;
        if (IsLastKey(rest))
            return *node;
    }
}

bool PTree::TryGetValue(UtfStringView path, UtfString& out, UtfStringView defaultValue) const {
    if (const PTree* child = FindChild(path)) {
        out = child->m_value;
        return true;
    }
    out = defaultValue;
    return false;
}

bool PTree::TryGetValue(UtfStringView path, UtfStringView& out, UtfStringView defaultValue) const {
    if (const PTree* child = FindChild(path)) {
        out = child->m_value;
        return true;
    }
    out = defaultValue;
    return false;
}

const UtfString& PTree::GetValueOr(UtfStringView path, const UtfString& defaultValue) const {
    const PTree* child = FindChild(path);
    return child ? child->m_value : defaultValue;
}

float PTree::GetValueOr(UtfStringView path, float defaultValue) const {
    const PTree* child = FindChild(path);
    return child ? ParseFloat(child->m_value) : defaultValue;
}

UtfString PTree::GetString(UtfStringView path, UtfStringView defaultValue) const {
    const PTree* child = FindChild(path);
    return child ? child->m_value : UtfString(defaultValue);
}

std::int32_t PTree::GetInt(UtfStringView path, std::int32_t defaultValue) const {
    const PTree* child = FindChild(path);
    if (!child)
        return defaultValue;
    std::int32_t value = 0;
    return ParseInt(child->m_value, value) ? value : 0;
}

float PTree::GetFloat(UtfStringView path, float defaultValue) const {
    // The default goes through its text, as a stored value would.
    const PTree* child = FindChild(path);
    return ParseFloat(child ? child->m_value : FloatToString(defaultValue));
}

bool PTree::GetBool(UtfStringView path, bool defaultValue) const {
    const PTree* child = FindChild(path);
    if (!child)
        return defaultValue;
    std::int32_t value = 0;
    return ParseInt(child->m_value, value) && value == 1;
}

bool PTree::TryGetUInt(UtfStringView path, std::uint32_t& out, std::uint32_t defaultValue) const {
    const PTree* child = FindChild(path);
    if (!child) {
        out = defaultValue;
        return false;
    }
    out = StringUtils::ParseUInt(child->m_value);
    return true;
}

PTree& PTree::SetValue(UtfStringView path, UtfStringView value) {
    PTree& child = GetOrAddChild(path);
    child.m_value = value;
    return child;
}

PTree& PTree::SetFloat(UtfStringView path, float value) { return SetValue(path, FloatToString(value)); }

PTree& PTree::SetInt(UtfStringView path, std::int32_t value) { return SetValue(path, ToString(int(value))); }

PTree& PTree::SetUInt(UtfStringView path, std::uint32_t value) {
    return SetValue(path, ToString(static_cast<unsigned int>(value)));
}

bool PTree::Get(UtfStringView key, UtfString& value) const {
    const PTree* child = FindChild(key);
    if (!child)
        return false;
    value = child->m_value;
    return true;
}

bool PTree::Get(UtfStringView key, std::int32_t& value) const {
    const PTree* child = FindChild(key);
    return child && ParseInt(child->m_value, value);
}

bool PTree::Get(UtfStringView key, std::uint16_t& value) const {
    const PTree* child = FindChild(key);
    if (!child)
        return false;
    std::uint16_t parsed = 0;
    const auto result = std::from_chars(child->m_value.begin(), child->m_value.end(), parsed, 10);
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

void PTree::SetAttribute(UtfStringView name, UtfStringView value) { m_attributes[UtfString(name)] = value; }

bool PTree::HasAttribute(UtfStringView name) const { return m_attributes.find(UtfString(name)) != m_attributes.end(); }

UtfString PTree::GetAttribute(UtfStringView name, UtfStringView defaultValue) const {
    const auto it = m_attributes.find(UtfString(name));
    return it != m_attributes.end() ? it->second : UtfString(defaultValue);
}

const UtfString& PTree::GetAttribute(UtfStringView name) const {
    static const UtfString empty;
    const auto it = m_attributes.find(UtfString(name));
    return it != m_attributes.end() ? it->second : empty;
}

bool PTree::RemoveAttribute(UtfStringView name) { return m_attributes.erase(UtfString(name)) != 0; }

bool PTree::FromXmlNode(const pugi::xml_node& element) { return PTreeReaderXml::FromXmlNode(element, *this); }

} // namespace Vant
