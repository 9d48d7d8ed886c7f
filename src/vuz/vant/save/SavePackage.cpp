#include "vuz/vant/save/SavePackage.h"

#include <algorithm>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

namespace {

bool HasName(const NamedMemoryStream& stream, UtfStringView name) {
    const NamedMemoryStream::Name& own = stream.GetName();
    return UtfStringView(own.data(), own.size()) == name;
}

} // namespace

SavePackage::StreamPtr SavePackage::GetOrCreateStream(UtfStringView name) {
    for (const StreamPtr& stream : m_streams) {
        if (HasName(*stream, name))
            return stream;
    }
    StreamPtr stream = MakeShared<NamedMemoryStream>(GetGlobalAllocator(), name);
    if (!stream)
        return stream;
    m_streams.push_back(stream);
    m_removedNames.erase(std::remove_if(m_removedNames.begin(), m_removedNames.end(),
                                        [name](const UtfString& removed) { return UtfStringView(removed) == name; }),
                         m_removedNames.end());
    return stream;
}

NamedMemoryStream* SavePackage::FindStream(UtfStringView name) const {
    for (const StreamPtr& stream : m_streams) {
        if (HasName(*stream, name))
            return stream.get();
    }
    return nullptr;
}

void SavePackage::RemoveStream(UtfStringView name) {
    m_streams.erase(std::remove_if(m_streams.begin(), m_streams.end(),
                                   [name](const StreamPtr& stream) { return HasName(*stream, name); }),
                    m_streams.end());
    for (const UtfString& removed : m_removedNames) {
        if (UtfStringView(removed) == name)
            return;
    }
    m_removedNames.emplace_back(name);
}

} // namespace Vant
