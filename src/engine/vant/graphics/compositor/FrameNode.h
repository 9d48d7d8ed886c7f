#pragma once

#include <cstdint>

namespace Vant {

// One renderable of a graphics frame. The key is the renderable's identity, the same from frame to
// frame while it lives; the kind indexes the renderable handler table.
struct FrameNode {
    std::uint64_t key;
    std::uint8_t kind;
};

} // namespace Vant
