#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <boost/thread/future.hpp>

#include "engine/vant/graphics/compositor/RenderQueueVisitorTable.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Vector.h"

namespace boost::executors {
class generic_executor_ref;
}
namespace Gloam {
class Camera;
}

namespace Vant {

class Allocator;
struct FrameNode;
class GraphicsFrame;

// What a visitor writes for one renderable.
struct RenderQueueEntry {
    std::uint64_t sortKey = 0;
    const FrameNode* node = nullptr;
};

// The queue of one compositor render-scene pass for one camera. It lives across frames and is only
// rewound: counters to 0, entries emptied, the linear block's cursor back to its start.
struct RenderQueueState {
    static constexpr std::size_t kBlockBytes = 4u << 20;

    explicit RenderQueueState(const RenderQueueVisitorRecord& visitor);
    RenderQueueState(RenderQueueState&& other) noexcept;
    RenderQueueState& operator=(RenderQueueState&& other) noexcept;
    RenderQueueState(const RenderQueueState&) = delete;
    RenderQueueState& operator=(const RenderQueueState&) = delete;
    ~RenderQueueState();

    void ResetForFrame();
    // The visitor key's pass word.
    std::uint64_t GetPass() const { return visitorKey.words[1]; }
    // `size` bytes of the block, 16-byte aligned; null once the block is used up. Any thread.
    void* AllocateLinear(std::size_t size);

    RenderQueueVisitorRecord visitorKey;
    std::uint64_t counter64 = 0;
    std::uint32_t counter32 = 0;
    Vector<RenderQueueEntry> entries;
    Allocator* allocator;
    std::atomic<std::uint64_t> cursor{0};
    char* blockStart = nullptr;
    std::size_t blockSize = 0;
};

using RenderQueueStates = Vector<RenderQueueState>;

// The render queues of every camera and shadow camera of the render frame, kept per camera key (the
// hash of the camera's name) from frame to frame. Visitor assignment and queue finishing are given
// as callables that return futures; without them, assignment only adds and rewinds the states of
// the camera's visitors, and finishing has nothing to do.
class CompositorFrame {
public:
    using AssignFn = std::function<boost::future<void>(Gloam::Camera& camera, RenderQueueStates& states,
                                                       const RenderQueueVisitorTable& visitors)>;
    using FinishFn = std::function<boost::future<void>(RenderQueueStates& states, Gloam::Camera& camera)>;
    using QueueMap = Map<std::uint32_t, RenderQueueStates>;

    explicit CompositorFrame(GraphicsFrame* frame, AssignFn assign = {}, FinishFn finish = {});
    // Continuations run on executor 1 of the task scheduler unless one is given here.
    boost::executors::generic_executor_ref* executor = nullptr;
    CompositorFrame(const CompositorFrame&) = delete;
    CompositorFrame& operator=(const CompositorFrame&) = delete;
    ~CompositorFrame();

    // Null when the key has no entry or its camera no state for the pass.
    RenderQueueState* FindQueue(std::uint32_t cameraKey, std::uint64_t pass);

    GraphicsFrame* frame;
    QueueMap queues;
    AssignFn assign;
    FinishFn finish;
};

// Drops the queues of cameras gone from the render frame, rewinds the others and prepares every
// camera's and shadow camera's queues in parallel; returns when all are ready. Render thread.
void PrepareRenderQueue(CompositorFrame& compositor, const RenderQueueVisitorTable& visitors);

// What assignment does to the states without dispatching anything: a state for every visitor the
// table registers for the camera's visitor key and the vector lacks (kept sorted by pass), then
// every state rewound. A ready future.
boost::future<void> AddAndResetRenderQueueStates(Gloam::Camera& camera, RenderQueueStates& states,
                                                 const RenderQueueVisitorTable& visitors);

} // namespace Vant
