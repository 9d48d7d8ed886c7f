#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The file operations the save folder is built from, behind one seam so that a test can fail or cut
// any of them. Every operation returns 0 or the errno value of its failure.
class SaveFileSystem {
public:
    struct FileInfo {
        bool m_isDirectory = false;
        std::uint64_t m_size = 0;
    };
    struct DirectoryEntry {
        UtfString m_name;
        // Links are not followed: a link is never a directory here.
        bool m_isDirectory = false;
    };

    virtual ~SaveFileSystem();

    virtual int Stat(const char* path, FileInfo& info) = 0;
    // The entries of a folder, without "." and "..", in no particular order.
    virtual int List(const char* path, Vector<DirectoryEntry>& entries) = 0;

    virtual int OpenRead(const char* path, int& file) = 0;
    // `read` is 0 at the end of the file.
    virtual int Read(int file, void* buffer, std::size_t size, std::size_t& read) = 0;
    // Creates the file or empties an existing one, for writing.
    virtual int Create(const char* path, int& file) = 0;
    // Writes every byte or fails.
    virtual int Write(int file, const void* data, std::size_t size) = 0;
    // Returns once the file's data is on the disk.
    virtual int Sync(int file) = 0;
    // Releases the file even when it reports a failure.
    virtual int Close(int file) = 0;

    // Returns once the folder's entries (names created, renamed or removed) are on the disk.
    virtual int SyncDirectory(const char* path) = 0;
    // Replaces the target atomically when it exists.
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;
    virtual int MakeDirectory(const char* path) = 0;
    virtual int RemoveDirectory(const char* path) = 0;
};

} // namespace Vant
