#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

class World;

// A diagnostic text: the numbers of entities, empty entities, distinct signatures and components,
// then one line per component type with its count.
UtfString GetWorldStatisticsText(World& world);

} // namespace Vant
