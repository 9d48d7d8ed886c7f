#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/vfs/VfsMountEntry.h"
#include "vuz/vant/vfs/VfsPathIndex.h"

namespace Vant {

// The mounted archives in mount order and one index over all their files: of several archives
// that hold a path, the one mounted latest supplies it.
class VfsMountStructure {
public:
    void Add(const VfsMountEntry& entry) { m_mounts.push_back(entry); }
    // Rebuilds the index from the archives' own indexes, last mounted first.
    void Rebuild();

    // The archive that supplies the path and the path inside it; false when none does.
    bool Find(UtfStringView path, std::size_t& mount, UtfString& inner, VfsFileInfo& info) const;

    const VfsPathIndex& GetIndex() const { return m_index; }
    const Vector<VfsMountEntry>& GetMounts() const { return m_mounts; }
    std::size_t GetOwner(std::size_t position) const { return m_owners[position]; }

private:
    Vector<VfsMountEntry> m_mounts;
    VfsPathIndex m_index;
    // The mount supplying each indexed path, at the path's position.
    Vector<std::uint32_t> m_owners;
};

} // namespace Vant
