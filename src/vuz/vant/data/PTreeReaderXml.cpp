#include "vuz/vant/data/PTreeReaderXml.h"

#include <pugixml.hpp>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/KvpParser.h"
#include "vuz/vant/data/PTree.h"

namespace Vant {

namespace {

constexpr const char* kPTreeReaderXmlLocation = "vuz/vant/data/PTreeReaderXml";

void LogError(const char* text, UtfStringView sourceName, std::size_t line) {
    if (!IsLoggingEnabled())
        return;
    UtfString message("XML error: ");
    message += text;
    message += " (";
    message += sourceName.empty() ? UtfStringView("<stream>") : sourceName;
    message += UtfString::Format(", line %zu)", line);
    Log(message.c_str(), kPTreeReaderXmlLocation);
}

// Only XML's blanks: space, tab and the line ends.
bool IsBlank(const UtfString& text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

} // namespace

bool PTreeReaderXml::FromXmlNode(const pugi::xml_node& element, PTree& tree) {
    if (element.type() != pugi::node_element)
        return true;
    struct Pending {
        pugi::xml_node element;
        PTree* node;
        PTree* container;
        std::size_t depth;
    };
    bool complete = true;
    Vector<Pending> pending;
    pending.push_back(Pending{element, &tree.AddChild(element.name(), UtfStringView()), &tree, 1});
    while (!pending.empty()) {
        Pending current = pending.back();
        pending.pop_back();
        for (pugi::xml_attribute attribute : current.element.attributes())
            current.node->SetAttribute(attribute.name(), attribute.value());
        // Past the depth of the key/value reader, child elements become siblings, so that every
        // later walk of the tree stays shallow.
        bool nest = current.depth <= KvpParser::kMaxDepth;
        PTree* target = nest ? current.node : current.container;
        UtfString& value = current.node->GetValue();
        // Character data runs on across comments; a run of blanks only is layout, not value.
        UtfString text;
        const auto endText = [&value, &text] {
            if (!IsBlank(text))
                value += text;
            text.clear();
        };
        for (pugi::xml_node child : current.element.children()) {
            switch (child.type()) {
            case pugi::node_pcdata:
                text += child.value();
                break;
            case pugi::node_comment:
            case pugi::node_pi:
                break;
            case pugi::node_cdata:
                endText();
                value += child.value();
                break;
            case pugi::node_element:
                endText();
                complete = complete && nest;
                pending.push_back(Pending{child, &target->AddChild(child.name(), UtfStringView()), target,
                                          nest ? current.depth + 1 : current.depth});
                break;
            default:
                endText();
                break;
            }
        }
        endText();
    }
    return complete;
}

bool PTreeReaderXml::Read(SeekableStream& stream, PTree& tree, UtfStringView sourceName) {
    std::int64_t size = stream.GetSize() - stream.Tell();
    Vector<char> bytes;
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    std::int64_t read = bytes.empty() ? 0 : stream.Read(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);

    pugi::xml_document document;
    pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        std::size_t line = 1;
        for (std::size_t i = 0; i < static_cast<std::size_t>(result.offset) && i < bytes.size(); ++i)
            line += bytes[i] == '\n' ? 1 : 0;
        LogError(result.description(), sourceName, line);
        return false;
    }
    bool complete = true;
    for (pugi::xml_node child : document.children()) {
        if (!FromXmlNode(child, tree))
            complete = false;
    }
    if (!complete)
        LogError("elements nested too deep", sourceName, 1);
    return complete;
}

} // namespace Vant
