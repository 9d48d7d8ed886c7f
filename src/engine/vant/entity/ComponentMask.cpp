#include "engine/vant/entity/ComponentMask.h"

#include <stdexcept>

namespace Vant {

void ComponentMask::ThrowInvalidPosition() { throw std::out_of_range("invalid bitset position"); }

} // namespace Vant
