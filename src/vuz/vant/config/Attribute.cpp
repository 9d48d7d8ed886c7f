#include "vuz/vant/config/Attribute.h"

namespace Vant {

Attribute::~Attribute() = default;

} // namespace Vant
