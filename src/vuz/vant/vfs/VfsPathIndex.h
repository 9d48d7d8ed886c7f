#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/vfs/VfsFileInfo.h"

namespace Vant {

// Paths looked up by their hash, each with a record kept for its owner. Paths are told apart by
// hash alone: a second path with the hash of a known one is refused.
class VfsPathIndex {
public:
    static std::uint32_t HashPath(UtfStringView path);

    // False (and nothing changes) when the hash is already present.
    bool Add(UtfStringView path, const VfsFileInfo& info);
    // Adds every path of the source, prefixed with the base, keeping the first record of a hash.
    static bool AddAllFrom(VfsPathIndex& target, UtfStringView base, const VfsPathIndex& source);
    // Empties the index; the lists keep their storage.
    void Clear();
    bool Contains(UtfStringView path) const;
    // The position of the path, or -1.
    std::int64_t Find(UtfStringView path) const;

    std::size_t GetCount() const { return m_paths.size(); }
    const UtfString& GetPath(std::size_t position) const { return m_paths[position]; }
    const VfsFileInfo& GetInfo(std::size_t position) const { return m_infos[position]; }
    const Vector<UtfString>& GetPaths() const { return m_paths; }
    const Vector<VfsFileInfo>& GetInfos() const { return m_infos; }

private:
    Vector<UtfString> m_paths;
    Vector<VfsFileInfo> m_infos;
    UnorderedMap<std::uint32_t, std::uint64_t> m_positions;
};

} // namespace Vant
