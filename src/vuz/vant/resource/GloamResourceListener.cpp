#include "vuz/vant/resource/GloamResourceListener.h"

namespace Vant {

GloamResourceListener::~GloamResourceListener() = default;

} // namespace Vant
