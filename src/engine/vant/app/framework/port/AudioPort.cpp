#include "engine/vant/app/framework/port/AudioPort.h"

namespace Vant {

AudioPort::~AudioPort() = default;

bool AudioPort::RestartBackend(const Vector<UtfString>&) { return false; }

} // namespace Vant
