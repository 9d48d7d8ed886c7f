#include "vuz/vant/config/FolderConfigContainers.h"

#include "vuz/vant/base/FileSystem.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/StreamUtils.h"

namespace Vant {
namespace {

// Names come from code, but a container or file name must never step out of the root.
bool IsPlainName(UtfStringView name) {
    if (name.empty() || name == UtfStringView(".") || name == UtfStringView(".."))
        return false;
    for (char c : name) {
        if (PathUtils::IsSeparator(c) || c == '\0')
            return false;
    }
    return true;
}

} // namespace

FolderConfigContainers::FolderConfigContainers(UtfStringView root) : m_root(root) {}

FolderConfigContainers::~FolderConfigContainers() = default;

UtfString FolderConfigContainers::PathOf(UtfStringView container, UtfStringView file) const {
    UtfString path = m_root;
    PathUtils::Combine(path, container);
    PathUtils::Combine(path, file);
    return path;
}

bool FolderConfigContainers::Read(UtfStringView container, UtfStringView file, MemoryStream& out) {
    if (!IsPlainName(container) || !IsPlainName(file))
        return false;
    const UtfString path = PathOf(container, file);
    NativeFilePosix native;
    if (PathUtils::IsDirectory(path.c_str()) || native.Open(path, 1) != 1)
        return false;
    out.Reset();
    CopyStream(out, native, native.GetSize());
    out.Seek(0, 0);
    return true;
}

bool FolderConfigContainers::Write(UtfStringView container, UtfStringView file, UtfStringView bytes) {
    if (!IsPlainName(container) || !IsPlainName(file))
        return false;
    UtfString folder = m_root;
    PathUtils::Combine(folder, container);
    if (PathUtils::CreateDirectories(folder.c_str()) != 0)
        return false;
    const UtfString path = PathOf(container, file);
    return FileSystem::ReplaceFileContent(path.c_str(), bytes.data(), bytes.size());
}

} // namespace Vant
