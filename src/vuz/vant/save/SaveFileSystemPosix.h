#pragma once

#include "vuz/vant/save/SaveFileSystem.h"

namespace Vant {

// The save file operations over the POSIX calls.
class SaveFileSystemPosix : public SaveFileSystem {
public:
    // One shared instance: it holds no state.
    static SaveFileSystemPosix& GetInstance();

    int Stat(const char* path, FileInfo& info) override;
    int List(const char* path, Vector<DirectoryEntry>& entries) override;
    int OpenRead(const char* path, int& file) override;
    int Read(int file, void* buffer, std::size_t size, std::size_t& read) override;
    int Create(const char* path, int& file) override;
    int Write(int file, const void* data, std::size_t size) override;
    int Sync(int file) override;
    int Close(int file) override;
    int SyncDirectory(const char* path) override;
    int Rename(const char* from, const char* to) override;
    int Unlink(const char* path) override;
    int MakeDirectory(const char* path) override;
    int RemoveDirectory(const char* path) override;
};

} // namespace Vant
