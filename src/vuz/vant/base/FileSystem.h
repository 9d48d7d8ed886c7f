#pragma once

namespace Vant {
namespace FileSystem {

// True when the path names an existing folder.
bool DirectoryExists(const char* path);

} // namespace FileSystem
} // namespace Vant
