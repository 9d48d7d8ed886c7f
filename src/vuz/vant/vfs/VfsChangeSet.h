#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Paths (relative to their archive) that an archive found added, changed or removed since the
// last time it was asked.
struct VfsChangeSet {
    Vector<UtfString> m_added;
    Vector<UtfString> m_changed;
    Vector<UtfString> m_removed;

    bool IsEmpty() const { return m_added.empty() && m_changed.empty() && m_removed.empty(); }
};

} // namespace Vant
