#include "vuz/vant/base/PathUtils.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace Vant {
namespace PathUtils {
int MakeDirectory(const char* path) {
    if (!path || !*path)
        return -1;
    return ::mkdir(path, 0777) == 0 ? 0 : -1;
}

bool IsDirectory(const char* path) {
    struct stat info {};
    return path && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

int CreateDirectories(const char* path) {
    if (!path || !*path)
        return -1;
    std::string partial;
    const std::string full(path);
    // Create each prefix that ends before a separator, then the whole path.
    for (std::size_t i = 1; i <= full.size(); ++i) {
        if (i != full.size() && !IsSeparator(full[i]))
            continue;
        partial.assign(full, 0, i);
        if (!IsDirectory(partial.c_str()) && MakeDirectory(partial.c_str()) != 0 && !IsDirectory(partial.c_str()))
            return -1;
    }
    return 0;
}

UtfStringView GetFileName(UtfStringView path) {
    const char* begin = path.begin();
    for (const char* p = path.begin(); p != path.end(); ++p) {
        if (IsSeparator(*p))
            begin = p + 1;
    }
    return UtfStringView(begin, static_cast<std::size_t>(path.end() - begin));
}

UtfStringView GetExtension(UtfStringView path) {
    UtfStringView name = GetFileName(path);
    for (const char* p = name.end(); p != name.begin();) {
        --p;
        if (*p == '.')
            return UtfStringView(p + 1, static_cast<std::size_t>(name.end() - (p + 1)));
    }
    return UtfStringView(name.end(), 0);
}

UtfStringView GetFileNameWithoutExtension(UtfStringView path) {
    UtfStringView name = GetFileName(path);
    for (const char* p = name.end(); p != name.begin();) {
        --p;
        if (*p == '.')
            return UtfStringView(name.begin(), static_cast<std::size_t>(p - name.begin()));
    }
    return name;
}

} // namespace PathUtils
} // namespace Vant
