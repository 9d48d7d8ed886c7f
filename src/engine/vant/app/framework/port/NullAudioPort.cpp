#include "engine/vant/app/framework/port/NullAudioPort.h"

namespace Vant {

void NullAudioPort::StopSoundLibrary() {}

} // namespace Vant
