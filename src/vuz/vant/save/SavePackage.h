#pragma once

#include <cstddef>

#include "vuz/vant/base/NamedMemoryStream.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The content of a save container: named streams to write and names to remove. Copies share the
// streams (not their bytes) and copy the names to remove.
class SavePackage {
public:
    using StreamPtr = SharedPtr<NamedMemoryStream>;

    // The stream of that name, a new empty one when there is none; the name leaves the removal list,
    // as the latest wish about it is to write it. Empty only when memory is refused.
    StreamPtr GetOrCreateStream(UtfStringView name);
    // The stream of exactly that name, null when there is none.
    NamedMemoryStream* FindStream(UtfStringView name) const;
    // Drops the stream of that name and puts the name on the removal list (once).
    void RemoveStream(UtfStringView name);

    std::size_t GetStreamCount() const { return m_streams.size(); }
    const Vector<StreamPtr>& GetStreams() const { return m_streams; }
    const Vector<UtfString>& GetRemovedNames() const { return m_removedNames; }

private:
    Vector<StreamPtr> m_streams;
    Vector<UtfString> m_removedNames;
};

} // namespace Vant
