#include "vuz/vant/base/FileSystem.h"

#include <cstdio>
#include <string>

#include "vuz/vant/base/PathUtils.h"

namespace Vant {
namespace FileSystem {

bool DirectoryExists(const char* path) { return PathUtils::IsDirectory(path); }

bool ReplaceFileContent(const char* path, const void* data, std::size_t size) {
    const std::string temporary = std::string(path) + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "w+b");
    if (!file)
        return false;
    bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace FileSystem
} // namespace Vant
