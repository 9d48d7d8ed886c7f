#pragma once

#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/math/Vector2.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {

// Vector settings; their text is the components separated by blanks.
extern template class ConfigVariable<Math::Vector2>;
extern template class ConfigVariable<Math::Vector3>;

} // namespace Vant
