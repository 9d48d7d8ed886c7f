#pragma once

#include <cstdint>

namespace Vant {

// The entity's types: bit n stands for the type of id n.
struct TypeComponent {
    std::uint64_t type = 0;
};

} // namespace Vant
