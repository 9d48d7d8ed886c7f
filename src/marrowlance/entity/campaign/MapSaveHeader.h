#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

// What a map save holds ahead of its world: the mission the map belongs to and four values that
// the saving code sets for itself. Reflected as "MapSaveHeader", fields under these names.
struct MapSaveHeader {
    Vant::UtfString mission_name;
    std::uint64_t user_data0 = 0;
    std::uint64_t user_data1 = 0;
    std::uint64_t user_data2 = 0;
    std::uint64_t user_data3 = 0;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::MapSaveHeader);
