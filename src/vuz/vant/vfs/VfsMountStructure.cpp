#include "vuz/vant/vfs/VfsMountStructure.h"

#include "vuz/vant/vfs/VfsArchive.h"

namespace Vant {

void VfsMountStructure::Rebuild() {
    m_index.Clear();
    m_owners.clear();
    for (std::size_t i = m_mounts.size(); i-- > 0;) {
        VfsPathIndex::AddAllFrom(m_index, m_mounts[i].m_mountPoint, m_mounts[i].m_archive->GetIndex());
        m_owners.resize(m_index.GetCount(), static_cast<std::uint32_t>(i));
    }
}

bool VfsMountStructure::Find(UtfStringView path, std::size_t& mount, UtfString& inner, VfsFileInfo& info) const {
    const std::int64_t position = m_index.Find(path);
    if (position < 0)
        return false;
    mount = m_owners[static_cast<std::size_t>(position)];
    info = m_index.GetInfo(static_cast<std::size_t>(position));
    // The path inside the archive is the indexed one without the mount point.
    const UtfString& indexed = m_index.GetPath(static_cast<std::size_t>(position));
    const UtfString& point = m_mounts[mount].m_mountPoint;
    std::size_t skip = 0;
    if (!point.empty()) {
        skip = point.size();
        while (skip < indexed.size() && indexed[skip] == '/')
            ++skip;
    }
    inner.assign(indexed.data() + skip, indexed.size() - skip);
    return true;
}

} // namespace Vant
