#pragma once

#include <cstdint>
#include <cstdio>

#include "vuz/vant/base/File.h"

namespace Vant {

class UtfStringView;

// Stream over one C runtime FILE, outside the virtual file system. Every operation on an object
// without an open file returns its "nothing" value: 0 bytes, -1 for positions and results.
class NativeFilePosix : public File {
public:
    NativeFilePosix() = default;
    NativeFilePosix(NativeFilePosix&& other) noexcept;
    NativeFilePosix& operator=(NativeFilePosix&& other) noexcept;
    NativeFilePosix(const NativeFilePosix&) = delete;
    NativeFilePosix& operator=(const NativeFilePosix&) = delete;
    ~NativeFilePosix() override;

    // Closes any open file first. Modes: 1 read ("rb"), 2 write ("wb"), 3 update ("r+b"), any
    // other value create or truncate for reading and writing ("w+b"). Returns 1 when the file
    // is open, -1 otherwise.
    int Open(const char* path, int mode);
    int Open(UtfStringView path, int mode);
    // 1 when a file was closed, -1 when none was open.
    int Close();
    bool IsOpen() const { return m_file != nullptr; }

    std::int64_t Read(void* buffer, std::int64_t size) override;
    std::int64_t Write(const void* data, std::int64_t size) override;
    // Origin 1 from the current position, 2 from the end (the offset is added to the end), any
    // other value from the start. Returns the given offset on success, the current position on
    // failure.
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Tell() override;
    // Leaves the position where it was.
    std::int64_t GetSize() override;
    int Flush() override;

private:
    std::FILE* m_file = nullptr;
};

} // namespace Vant
