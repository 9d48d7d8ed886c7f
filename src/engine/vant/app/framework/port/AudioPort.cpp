#include "engine/vant/app/framework/port/AudioPort.h"

namespace Vant {

AudioPort::~AudioPort() = default;

} // namespace Vant
