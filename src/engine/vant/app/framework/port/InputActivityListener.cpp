#include "engine/vant/app/framework/port/InputActivityListener.h"

namespace Vant {

InputActivityListener::~InputActivityListener() = default;

} // namespace Vant
