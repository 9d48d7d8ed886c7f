#pragma once

#include <cstddef>

namespace Vant {

class UtfString;
struct VfsFileInfo;

// Told of files that appear in, change in or leave the virtual file system, on the file
// system's thread. Each notification carries the paths, their records and their count. The file
// system calls the dispatchers; a listener that filters overrides them.
class VfsListener {
public:
    virtual ~VfsListener();

    virtual void OnFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count);
    virtual void OnFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count);
    virtual void OnFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count);

    virtual void DispatchFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
        OnFilesAdded(paths, infos, count);
    }
    virtual void DispatchFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
        OnFilesChanged(paths, infos, count);
    }
    virtual void DispatchFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
        OnFilesRemoved(paths, infos, count);
    }
};

} // namespace Vant
