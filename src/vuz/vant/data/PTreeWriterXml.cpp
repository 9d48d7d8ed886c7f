#include "vuz/vant/data/PTreeWriterXml.h"

#include <cstring>

#include <pugixml.hpp>

#include "vuz/vant/base/IOStream.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/PTree.h"

namespace Vant {

namespace {

constexpr const char* kPTreeWriterXmlLocation = "vuz/vant/data/PTreeWriterXml";
constexpr const char* kValueAttribute = "value";

bool IsNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsName(UtfStringView name) {
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.data()[0])))
        return false;
    for (char byte : name) {
        unsigned char c = static_cast<unsigned char>(byte);
        if (!(IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'))
            return false;
    }
    return true;
}

// Only XML's blanks: space, tab and the line ends.
bool IsBlank(UtfStringView text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

bool HasNul(UtfStringView text) { return std::memchr(text.data(), '\0', text.size()) != nullptr; }

void Refuse(const char* what, UtfStringView text) {
    if (!IsLoggingEnabled())
        return;
    UtfString message("XML cannot carry the tree: ");
    message += what;
    message += " `";
    message += text;
    message += "`";
    Log(message.c_str(), kPTreeWriterXmlLocation);
}

class StreamWriter final : public pugi::xml_writer {
public:
    explicit StreamWriter(IOStream& stream) : m_stream(stream) {}
    void write(const void* data, std::size_t size) override {
        if (m_stream.Write(data, static_cast<std::int64_t>(size)) != static_cast<std::int64_t>(size))
            m_failed = true;
    }
    bool Failed() const { return m_failed; }

private:
    IOStream& m_stream;
    bool m_failed = false;
};

// Copies one node's value and attributes onto its element; false when XML cannot carry them.
bool CopyNode(const PTree& node, pugi::xml_node element) {
    for (const auto& [name, value] : node.GetAttributes()) {
        if (!IsName(name) || HasNul(value)) {
            Refuse("attribute", name);
            return false;
        }
        element.append_attribute(name.c_str()).set_value(value.c_str());
    }
    const UtfString& value = node.GetValue();
    if (value.empty())
        return true;
    if (HasNul(value)) {
        Refuse("a NUL byte in the value of", element.name());
        return false;
    }
    if (!node.HasChildren()) {
        // The reader takes blank-only character data for layout; as CDATA the blanks stay a value.
        return element.append_child(IsBlank(value) ? pugi::node_cdata : pugi::node_pcdata).set_value(value.c_str());
    }
    if (node.HasAttribute(kValueAttribute)) {
        Refuse("a value beside a \"value\" attribute in", element.name());
        return false;
    }
    element.append_attribute(kValueAttribute).set_value(value.c_str());
    return true;
}

} // namespace

bool PTreeWriterXml(const PTree& tree, IOStream& stream) {
    pugi::xml_document document;
    struct Level {
        PTree::const_iterator next;
        PTree::const_iterator end;
        pugi::xml_node parent;
    };
    Vector<Level> levels;
    levels.push_back(Level{tree.begin(), tree.end(), document});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        const PTree::Entry& entry = *level.next;
        ++level.next;
        if (!IsName(entry.first)) {
            Refuse("key", entry.first);
            return false;
        }
        pugi::xml_node element = level.parent.append_child(entry.first.c_str());
        if (!CopyNode(entry.second, element))
            return false;
        if (entry.second.HasChildren())
            levels.push_back(Level{entry.second.begin(), entry.second.end(), element});
    }
    StreamWriter writer(stream);
    document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    if (writer.Failed() && IsLoggingEnabled())
        Log("XML could not be written to its stream", kPTreeWriterXmlLocation);
    return !writer.Failed();
}

} // namespace Vant
