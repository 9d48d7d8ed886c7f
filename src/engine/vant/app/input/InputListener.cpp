#include "engine/vant/app/input/InputListener.h"

namespace Vant {

void InputListener::OnMouseMove(float, float, float, float) {}

void InputListener::OnStick(std::int32_t, std::int32_t, float, float) {}

} // namespace Vant
