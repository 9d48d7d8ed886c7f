#include "vuz/vant/reflection/Attribute.h"

namespace Vant {

Attribute::~Attribute() = default;

} // namespace Vant
