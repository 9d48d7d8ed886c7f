#include "vuz/vant/base/FileSystem.h"

#include "vuz/vant/base/PathUtils.h"

namespace Vant {
namespace FileSystem {

bool DirectoryExists(const char* path) { return PathUtils::IsDirectory(path); }

} // namespace FileSystem
} // namespace Vant
