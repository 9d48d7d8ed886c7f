#include "vuz/vant/vfs/VfsPathIndex.h"

#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/StringHash.h"

namespace Vant {

std::uint32_t VfsPathIndex::HashPath(UtfStringView path) { return StringHash::CalcHash(path); }

bool VfsPathIndex::Add(UtfStringView path, const VfsFileInfo& info) {
    const std::uint32_t hash = HashPath(path);
    if (m_positions.find(hash) != m_positions.end())
        return false;
    m_paths.emplace_back(path);
    m_positions.emplace(hash, static_cast<std::uint64_t>(m_paths.size() - 1));
    m_infos.push_back(info);
    return true;
}

bool VfsPathIndex::AddAllFrom(VfsPathIndex& target, UtfStringView base, const VfsPathIndex& source) {
    UtfString combined;
    for (std::size_t i = 0; i < source.m_paths.size(); ++i) {
        combined.assign(base);
        PathUtils::Combine(combined, source.m_paths[i]);
        target.Add(combined, source.m_infos[i]);
    }
    return true;
}

void VfsPathIndex::Clear() {
    m_positions.clear();
    m_paths.clear();
    m_infos.clear();
}

bool VfsPathIndex::Contains(UtfStringView path) const { return m_positions.find(HashPath(path)) != m_positions.end(); }

std::int64_t VfsPathIndex::Find(UtfStringView path) const {
    auto it = m_positions.find(HashPath(path));
    return it == m_positions.end() ? -1 : static_cast<std::int64_t>(it->second);
}

} // namespace Vant
