#include "vuz/vant/config/ConfigProxyInterface.h"

namespace Vant {

ConfigProxyInterface::~ConfigProxyInterface() = default;

} // namespace Vant
