#pragma once

#include <cstdint>

namespace Vant {

// The 16-byte record that a path index keeps for each file: the size first, then a value that
// belongs to the archive (a modification time for folders, an entry number for zip archives).
struct VfsFileInfo {
    std::uint64_t m_size = 0;
    std::uint64_t m_data = 0;

    friend bool operator==(const VfsFileInfo& a, const VfsFileInfo& b) {
        return a.m_size == b.m_size && a.m_data == b.m_data;
    }
    friend bool operator!=(const VfsFileInfo& a, const VfsFileInfo& b) { return !(a == b); }
};

static_assert(sizeof(VfsFileInfo) == 16, "the index keeps 16-byte records");

} // namespace Vant
