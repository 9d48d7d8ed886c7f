#pragma once

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// Path helpers. The native separator of this platform is "/".
namespace PathUtils {

constexpr char kNativeSeparator = '/';

// Creates one folder: 0 on success, -1 on failure (also when it exists).
int MakeDirectory(const char* path);
// True when the path names an existing folder.
bool IsDirectory(const char* path);
// Creates the folder and every missing parent: 0 when the folder exists afterwards, -1 otherwise.
int CreateDirectories(const char* path);

// The text after the last "." of the file name; empty when there is none or it is last.
UtfStringView GetExtension(UtfStringView path);
// The part after the last separator ("/" or "\"); the whole path when there is none.
UtfStringView GetFileName(UtfStringView path);
// The file name without the text from its last ".".
UtfStringView GetFileNameWithoutExtension(UtfStringView path);

} // namespace PathUtils
} // namespace Vant
