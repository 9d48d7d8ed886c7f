#pragma once

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class VfsArchive;

// One archive to mount and where: an empty mount point is the root.
struct VfsMountEntry {
    UtfString m_mountPoint;
    SharedPtr<VfsArchive> m_archive;
};

} // namespace Vant
