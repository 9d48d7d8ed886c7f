#include "vuz/vant/vfs/VfsExtensionListener.h"

#include <algorithm>

#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/vfs/VfsFileInfo.h"

namespace Vant {

VfsExtensionListener::VfsExtensionListener(std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions)
        m_extensions.push_back(StringHash::CalcHash(UtfStringView(extension)));
}

VfsExtensionListener::VfsExtensionListener(const Vector<UtfString>& extensions) {
    for (const UtfString& extension : extensions)
        m_extensions.push_back(StringHash::CalcHash(extension));
}

bool VfsExtensionListener::Accepts(UtfStringView path) const {
    const std::uint32_t hash = StringHash::CalcHash(PathUtils::GetExtension(path));
    return std::find(m_extensions.begin(), m_extensions.end(), hash) != m_extensions.end();
}

template <class Hook>
void VfsExtensionListener::Dispatch(const UtfString* paths, const VfsFileInfo* infos, std::size_t count, Hook hook) {
    Vector<UtfString> keptPaths;
    Vector<VfsFileInfo> keptInfos;
    for (std::size_t i = 0; i < count; ++i) {
        if (Accepts(paths[i])) {
            keptPaths.push_back(paths[i]);
            keptInfos.push_back(infos[i]);
        }
    }
    if (!keptPaths.empty())
        (this->*hook)(keptPaths.data(), keptInfos.data(), keptPaths.size());
}

void VfsExtensionListener::DispatchFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
    Dispatch(paths, infos, count, &VfsExtensionListener::OnFilesAdded);
}

void VfsExtensionListener::DispatchFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
    Dispatch(paths, infos, count, &VfsExtensionListener::OnFilesChanged);
}

void VfsExtensionListener::DispatchFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
    Dispatch(paths, infos, count, &VfsExtensionListener::OnFilesRemoved);
}

} // namespace Vant
