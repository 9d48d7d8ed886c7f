#pragma once

#include <cstddef>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// Path helpers. The native separator of this platform is "/".
namespace PathUtils {

constexpr char kNativeSeparator = '/';

constexpr bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Appends the component to the base with exactly one native separator between them (trailing
// separators of the base and leading ones of the component dropped). An empty base becomes
// the component unchanged.
template <class String> void Combine(String& base, UtfStringView component) {
    if (base.empty()) {
        base.append(component.data(), component.size());
        return;
    }
    while (!base.empty() && IsSeparator(base[base.size() - 1]))
        base.resize(base.size() - 1);
    const char* begin = component.begin();
    while (begin != component.end() && IsSeparator(*begin))
        ++begin;
    base.push_back(kNativeSeparator);
    base.append(begin, static_cast<std::size_t>(component.end() - begin));
}

// Turns every "/" into the native separator, in place; nothing to do where that is "/".
template <class String> void ToNativeSeparators(String& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '/')
            path[i] = kNativeSeparator;
    }
}

// A copy of the path with every backslash turned into "/".
template <class String> String ToForwardSlashes(const String& path) {
    String copy(path);
    for (std::size_t i = 0; i < copy.size(); ++i) {
        if (copy[i] == '\\')
            copy[i] = '/';
    }
    return copy;
}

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
