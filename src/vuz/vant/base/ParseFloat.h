#pragma once

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// The general float form (fixed or scientific, "inf", "nan") read from the start of the text, with an
// optional sign; what follows the number is ignored. 0 when the text does not start with a number.
float ParseFloat(UtfStringView text);
// The same into `value`; false, with `value` unchanged, when the text does not start with a number.
bool ParseFloat(UtfStringView text, float& value);

} // namespace Vant
