#include "vuz/vant/config/ConfigContainers.h"

namespace Vant {

ConfigContainers::~ConfigContainers() = default;

} // namespace Vant
