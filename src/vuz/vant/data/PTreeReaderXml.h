#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"

namespace pugi {
class xml_node;
}

namespace Vant {

class PTree;
class SeekableStream;

// Reads XML into a tree: each element becomes a child named by its tag, its attributes become the
// child's attributes, child elements follow in document order, and its text (character data and
// CDATA, joined) becomes the child's value. Comments do not split character data; a stretch of
// character data that holds only blanks (the layout between tags) is left out, while CDATA always
// counts. As XML demands, every line end reads as "\n".
class PTreeReaderXml {
public:
    // Parses the stream from its position to its end and appends the document's elements to the
    // tree. Malformed XML leaves the tree as it was; the error is logged with its line.
    static bool Read(SeekableStream& stream, PTree& tree, UtfStringView sourceName = UtfStringView());

    // Appends the element (with everything below it) to the tree as a child. Elements nested
    // deeper than the key/value reader allows join the deepest child; the result is then false.
    static bool FromXmlNode(const pugi::xml_node& element, PTree& tree);
};

} // namespace Vant
