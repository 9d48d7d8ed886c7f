#include "engine/vant/entity/frame/CompositorFrame.h"

#include <algorithm>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>

#include "GloamMain/Camera.h"
#include "engine/vant/entity/frame/GraphicsFrame.h"
#include "engine/vant/graphics/compositor/RenderableHandlerRegistry.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/concurrent/TaskScheduler.h"

namespace Vant {
namespace {

std::uint32_t CompositorCameraKey(const Gloam::Camera& camera) {
    // Registered under its text, so that the key can be printed by name.
    return StringHash(camera.getName()).GetHash();
}

} // namespace

RenderQueueState::RenderQueueState(const RenderQueueVisitorRecord& visitor)
    : visitorKey(visitor), allocator(GetAllocatorCore()) {
    blockStart = static_cast<char*>(allocator->Allocate(kBlockBytes));
    blockSize = blockStart ? kBlockBytes : 0;
    cursor.store(reinterpret_cast<std::uint64_t>(blockStart), std::memory_order_relaxed);
}

RenderQueueState::RenderQueueState(RenderQueueState&& other) noexcept
    : visitorKey(other.visitorKey), counter64(other.counter64), counter32(other.counter32),
      entries(std::move(other.entries)), allocator(other.allocator),
      cursor(other.cursor.load(std::memory_order_relaxed)), blockStart(other.blockStart), blockSize(other.blockSize) {
    other.blockStart = nullptr;
    other.blockSize = 0;
    other.cursor.store(0, std::memory_order_relaxed);
}

RenderQueueState& RenderQueueState::operator=(RenderQueueState&& other) noexcept {
    if (this == &other)
        return *this;
    if (blockStart)
        allocator->Free(blockStart);
    visitorKey = other.visitorKey;
    counter64 = other.counter64;
    counter32 = other.counter32;
    entries = std::move(other.entries);
    allocator = other.allocator;
    cursor.store(other.cursor.load(std::memory_order_relaxed), std::memory_order_relaxed);
    blockStart = other.blockStart;
    blockSize = other.blockSize;
    other.blockStart = nullptr;
    other.blockSize = 0;
    other.cursor.store(0, std::memory_order_relaxed);
    return *this;
}

RenderQueueState::~RenderQueueState() {
    if (blockStart)
        allocator->Free(blockStart);
}

void RenderQueueState::ResetForFrame() {
    cursor.store(reinterpret_cast<std::uint64_t>(blockStart), std::memory_order_release);
    counter64 = 0;
    counter32 = 0;
    entries.clear();
}

void* RenderQueueState::AllocateLinear(std::size_t size) {
    const std::uint64_t rounded = (static_cast<std::uint64_t>(size) + 15) & ~std::uint64_t(15);
    const std::uint64_t at = cursor.fetch_add(rounded, std::memory_order_relaxed);
    const auto start = reinterpret_cast<std::uint64_t>(blockStart);
    if (!blockStart || at + rounded > start + blockSize)
        return nullptr;
    return reinterpret_cast<void*>(at);
}

CompositorFrame::CompositorFrame(GraphicsFrame* renderFrame, AssignFn assignFn, FinishFn finishFn)
    : frame(renderFrame), assign(std::move(assignFn)), finish(std::move(finishFn)) {
    if (!assign)
        assign = &AddAndResetRenderQueueStates;
    if (!finish)
        finish = [](RenderQueueStates&, Gloam::Camera&) { return boost::make_ready_future(); };
}

CompositorFrame::~CompositorFrame() = default;

RenderQueueState* CompositorFrame::FindQueue(std::uint32_t cameraKey, std::uint64_t pass) {
    const auto entry = queues.find(cameraKey);
    if (entry == queues.end())
        return nullptr;
    RenderQueueStates& states = entry->second;
    const auto it =
        std::lower_bound(states.begin(), states.end(), pass,
                         [](const RenderQueueState& state, std::uint64_t p) { return state.GetPass() < p; });
    return it != states.end() && it->GetPass() == pass ? &*it : nullptr;
}

boost::future<void> AddAndResetRenderQueueStates(Gloam::Camera& camera, RenderQueueStates& states,
                                                 const RenderQueueVisitorTable& visitors) {
    if (const RenderQueueVisitorTable::Entry* entry = visitors.Find(camera.getVisitorKey()))
        for (const RenderQueueVisitorRecord& visitor : entry->visitors) {
            const auto it =
                std::lower_bound(states.begin(), states.end(), visitor.words[1],
                                 [](const RenderQueueState& state, std::uint64_t p) { return state.GetPass() < p; });
            if (it == states.end() || it->GetPass() != visitor.words[1])
                states.insert(it, RenderQueueState(visitor));
        }
    for (RenderQueueState& state : states)
        state.ResetForFrame();
    return boost::make_ready_future();
}

namespace {

// Assignment, then finishing as its continuation on executor 1, flattened into one future.
boost::future<void> PrepareCompositorCamera(CompositorFrame& compositor, Gloam::Camera& camera,
                                            const RenderQueueVisitorTable& visitors) {
    camera.updateDerivedData();
    RenderQueueStates& states = compositor.queues[CompositorCameraKey(camera)];
    boost::future<void> assigned = compositor.assign(camera, states, visitors);
    CompositorFrame::FinishFn* finish = &compositor.finish;
    return assigned
        .then(compositor.executor ? *compositor.executor : TaskScheduler::GetExecutor(1),
              [finish, &states, &camera](boost::future<void> done) {
                  done.wait();
                  return (*finish)(states, camera);
              })
        .unwrap();
}

} // namespace

void PrepareRenderQueue(CompositorFrame& compositor, const RenderQueueVisitorTable& visitors) {
    ProfilerScope scope("PrepareRenderQueue", 0);
    GraphicsFrame& frame = *compositor.frame;

    SmallVector<std::uint32_t, 4> keys;
    std::size_t cameraCount = 0;
    for (auto& [name, info] : frame.cameras) {
        ProfilerScope collect("PrepareRenderQueueShadowCamera", 0);
        for (const ShadowCamera& shadow : info.GetShadowCameras())
            keys.push_back(CompositorCameraKey(shadow.camera));
        keys.push_back(CompositorCameraKey(info.camera));
        cameraCount += info.GetShadowCameras().size() + 1;
    }

    for (auto it = compositor.queues.begin(); it != compositor.queues.end();)
        it = std::find(keys.begin(), keys.end(), it->first) == keys.end() ? compositor.queues.erase(it) : std::next(it);
    for (std::uint32_t key : keys) {
        RenderQueueStates& states = compositor.queues[key];
        for (RenderQueueState& state : states)
            state.ResetForFrame();
    }

    std::vector<boost::future<void>> futures;
    futures.reserve(cameraCount);
    const RenderableHandlerTable& table = RenderableHandlerRegistry::GetInstance().GetCurrentTable();
    if (table.BeginPrepareQueues)
        table.BeginPrepareQueues(frame);
    // Two cameras whose names hash alike would share one set of states and fill it at the same
    // time: the first in frame order keeps the key, a later one gets no queues this frame.
    SmallVector<std::uint32_t, 4> prepared;
    auto prepare = [&](Gloam::Camera& camera) {
        const std::uint32_t key = CompositorCameraKey(camera);
        if (std::find(prepared.begin(), prepared.end(), key) != prepared.end()) {
            futures.push_back(boost::make_ready_future());
            return;
        }
        prepared.push_back(key);
        futures.push_back(PrepareCompositorCamera(compositor, camera, visitors));
    };
    for (auto& [name, info] : frame.cameras) {
        ProfilerScope camera("PrepareRenderQueueCamera", 0);
        prepare(info.camera);
        for (ShadowCamera& shadow : info.GetShadowCameras())
            prepare(shadow.camera);
    }
    for (boost::future<void>& future : futures)
        future.wait();
    if (table.EndPrepareQueues)
        table.EndPrepareQueues(frame);
}

} // namespace Vant
