#include "vuz/vant/save/SaveFileSystem.h"

namespace Vant {

SaveFileSystem::~SaveFileSystem() = default;

} // namespace Vant
