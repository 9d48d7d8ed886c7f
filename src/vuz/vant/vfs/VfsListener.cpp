#include "vuz/vant/vfs/VfsListener.h"

namespace Vant {

VfsListener::~VfsListener() = default;
void VfsListener::OnFilesAdded(const UtfString*, const VfsFileInfo*, std::size_t) {}
void VfsListener::OnFilesChanged(const UtfString*, const VfsFileInfo*, std::size_t) {}
void VfsListener::OnFilesRemoved(const UtfString*, const VfsFileInfo*, std::size_t) {}

} // namespace Vant
