#include "engine/vant/debug/DebugScreenGui.h"

namespace Vant {

DebugScreenGui::~DebugScreenGui() = default;

} // namespace Vant
