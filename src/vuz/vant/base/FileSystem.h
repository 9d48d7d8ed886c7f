#pragma once

#include <cstddef>

namespace Vant {
namespace FileSystem {

// True when the path names an existing folder.
bool DirectoryExists(const char* path);
// The file's new content as a whole: written under a temporary name beside it and renamed over it,
// so that an interrupted write never leaves half a file. False, with nothing changed, on failure.
bool ReplaceFileContent(const char* path, const void* data, std::size_t size);

} // namespace FileSystem
} // namespace Vant
