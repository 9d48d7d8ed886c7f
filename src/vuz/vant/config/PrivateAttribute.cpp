#include "vuz/vant/config/PrivateAttribute.h"

namespace Vant {

PrivateAttribute::~PrivateAttribute() = default;

} // namespace Vant
