#pragma once

#include <cstdint>

namespace Vant {

struct FrameNode;

// How the render frame is blended from two published frames: their identifiers, the frame time in
// seconds, and alpha, 0 at the older frame and 1 at the newer.
struct FrameInterpolationParams {
    std::uint64_t olderFrameId = 0;
    std::uint64_t newerFrameId = 0;
    float dt = 0.0f;
    float alpha = 0.0f;
};

// A renderable's node in the older frame and in the newer; a renderable new in the newer frame has
// its newer node twice.
struct FrameNodePair {
    const FrameNode* older;
    const FrameNode* newer;
};

} // namespace Vant
