#pragma once

#include <cstdint>

#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Entity types that an effect reaches, with a priority for each.
struct PriorityTypeMask {
    PriorityTypeMask();
    PriorityTypeMask(const PriorityTypeMask& other);
    PriorityTypeMask(PriorityTypeMask&& other);
    PriorityTypeMask& operator=(const PriorityTypeMask& other);
    ~PriorityTypeMask();

    Vector<std::uint32_t> type_vec;
    UnorderedMap<std::uint32_t, std::uint64_t> type_map;
};

} // namespace Vant
