#include "engine/vant/app/harness/HarnessInput.h"

namespace Vant {

HarnessInput::~HarnessInput() = default;

} // namespace Vant
