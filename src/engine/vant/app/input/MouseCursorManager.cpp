#include "engine/vant/app/input/MouseCursorManager.h"

namespace Vant {

MouseCursorManager::MouseCursorManager() = default;

} // namespace Vant
