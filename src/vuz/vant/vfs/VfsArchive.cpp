#include "vuz/vant/vfs/VfsArchive.h"

namespace Vant {

VfsArchive::~VfsArchive() = default;

void VfsArchive::Update(VfsChangeSet&) {}

} // namespace Vant
