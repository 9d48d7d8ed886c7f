#pragma once

namespace Vant {

class IOStream;
class PTree;

// Writes a tree as an XML document: the declaration, tab indentation, the root's children as
// top-level elements named by their keys, attributes as XML attributes in name order, and a value
// as the element's text, or as its "value" attribute when the node also has children. A tree that
// XML cannot carry (a key or attribute name that is no XML name, a NUL byte, a "value" attribute
// beside a value and children) is not written at all: the result is false, as it is when the
// stream fails.
bool PTreeWriterXml(const PTree& tree, IOStream& stream);

} // namespace Vant
