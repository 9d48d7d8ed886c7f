#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/vfs/VfsPathIndex.h"
#include "vuz/vant/vfs/VfsResult.h"

namespace Vant {

class MemoryStream;
struct VfsChangeSet;

// A source of files mounted in the virtual file system. Every operation runs on the file system's
// thread; paths are relative to the archive, with "/" between components.
class VfsArchive {
public:
    explicit VfsArchive(UtfStringView name) : m_name(name) {}
    virtual ~VfsArchive();
    VfsArchive(const VfsArchive&) = delete;
    VfsArchive& operator=(const VfsArchive&) = delete;

    // Lists the files; run once when the archive is mounted. A failure leaves the archive empty.
    virtual VfsResult Open() = 0;
    // Advances pending work and reports the files that changed since the last call.
    virtual void Update(VfsChangeSet& changes);
    // Replaces the stream's content with the whole file, position 0; empty on failure.
    virtual VfsResult ReadFile(UtfStringView path, MemoryStream& stream) = 0;
    // Up to count bytes at the offset; a read at or past the end succeeds with 0 bytes.
    virtual void ReadAt(VfsReadResult& result, UtfStringView path, void* destination, std::uint32_t count,
                        std::uint64_t offset) = 0;

    bool Contains(UtfStringView path) const { return m_index.Contains(path); }
    const VfsPathIndex& GetIndex() const { return m_index; }
    // The folder or archive path, for messages.
    const UtfString& GetName() const { return m_name; }

protected:
    VfsPathIndex m_index;
    UtfString m_name;
};

} // namespace Vant
