#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

class IOStream;
class PTree;

// Writes a tree in the key/value text syntax that KvpParser reads back into the same tree: one
// entry per line, tab indentation, a block's braces on lines of their own. Keys and values are
// quoted when they would not read back as they are.
class PTreeWriterKvp {
public:
    // The root's children are written; neither attributes nor the root's own value have a form in
    // the syntax. When the tree holds any, the rest is written all the same and the result is
    // false; it is false too when the stream fails.
    static bool Write(const PTree& tree, IOStream& stream);
    static bool Write(const PTree& tree, UtfString& text);
};

} // namespace Vant
