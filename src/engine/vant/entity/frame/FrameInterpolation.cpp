#include <algorithm>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/future.hpp>

#include "GloamMain/Camera.h"
#include "GloamMain/Quaternion.h"
#include "engine/vant/entity/frame/FrameInterpolationParams.h"
#include "engine/vant/entity/frame/GraphicsFrame.h"
#include "engine/vant/graphics/compositor/RenderableHandlerRegistry.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/concurrent/AsyncParallelFor.h"
#include "vuz/vant/concurrent/TaskScheduler.h"

namespace Vant {
namespace {

using FramePairList = Vector<FrameNodePair>;

constexpr std::int32_t kFrameBatchSize = 200;
constexpr std::int32_t kFrameParticleBatchSize = 50;
constexpr std::uint8_t kFrameParticleKind = 1;

float BlendFrameValue(float a, float b, float alpha) { return (1.0f - alpha) * a + alpha * b; }

// Pairs the newer group's nodes with the older group's by key; both groups are sorted by key.
void MatchFrameGroup(const FrameNodeList::Group& older, const FrameNodeList::Group& newer, FramePairList& pairs) {
    const FrameNode* n = newer.first;
    const FrameNode* const nEnd = newer.first ? newer.first + newer.count : nullptr;
    pairs.reserve(static_cast<std::size_t>(std::max(newer.count, 0)));
    if (!older.first) {
        for (; n != nEnd; ++n)
            pairs.push_back(FrameNodePair{n, n});
        return;
    }
    const FrameNode* o = older.first;
    const FrameNode* const oEnd = older.first + older.count;
    while (o != oEnd && n != nEnd) {
        if (o->key == n->key) {
            pairs.push_back(FrameNodePair{o, n});
            ++o;
            ++n;
        } else if (o->key < n->key) {
            ++o; // gone in the newer frame
        } else {
            pairs.push_back(FrameNodePair{n, n});
            ++n;
        }
    }
    for (; n != nEnd; ++n)
        pairs.push_back(FrameNodePair{n, n});
}

// The context that each batch task of one group copies.
struct PrepareRenderablesContext {
    FrameNode* firstOutput;
    std::int32_t batchSize;
    std::int32_t count;
    const RenderableHandlerEntry* entry;
    const FramePairList* pairs;
    FrameNodeList* nodes;
    FrameInterpolationParams params;
    std::uint8_t kind;
};

void CopyCustomCameras(GraphicsFrame::CameraMap& target, const GraphicsFrame::CameraMap& source) {
    // Custom camera data does not copy: each copied name gets a fresh entry.
    for (const auto& [name, info] : source)
        target.emplace(name, CameraSceneInfo(UtfString("custom_camera"), -1, true));
}

const ShadowCamera* FindShadowCamera(const CameraSceneInfo& info, std::int32_t shadowId) {
    for (const ShadowCamera& shadow : info.GetShadowCameras())
        if (shadow.shadowId == shadowId)
            return &shadow;
    return nullptr;
}

} // namespace

void InterpolateCamera(Gloam::Camera& target, const Gloam::Camera& a, const Gloam::Camera& b, float t) {
    const Gloam::Vector3 pa = a.getPosition(), pb = b.getPosition();
    const Gloam::Vector3 position{BlendFrameValue(pa.x, pb.x, t), BlendFrameValue(pa.y, pb.y, t),
                                  BlendFrameValue(pa.z, pb.z, t)};
    target.setOrientation(Gloam::Quaternion::SphericalInterpolate(t, a.getOrientation(), b.getOrientation(), true));
    target.setPosition(position);
    target.setNearClipDistance(BlendFrameValue(a.getNearClipDistance(), b.getNearClipDistance(), t));
    target.setFarClipDistance(BlendFrameValue(a.getFarClipDistance(), b.getFarClipDistance(), t));
}

void InterpolateCameras(GraphicsFrame::CameraMap& cameras, const GraphicsFrame::CameraMap& older,
                        const GraphicsFrame::CameraMap& newer, float alpha) {
    for (auto& [name, info] : cameras) {
        const auto o = older.find(name);
        const auto n = newer.find(name);
        if (o == older.end() || n == newer.end())
            continue;
        const float t = n->second.camera.isCut() ? 1.0f : alpha;
        InterpolateCamera(info.camera, o->second.camera, n->second.camera, t);
        for (ShadowCamera& shadow : info.GetShadowCameras()) {
            const ShadowCamera* a = FindShadowCamera(o->second, shadow.shadowId);
            const ShadowCamera* b = FindShadowCamera(n->second, shadow.shadowId);
            if (a && b)
                InterpolateCamera(shadow.camera, a->camera, b->camera, t);
        }
    }
}

void Interpolate(GraphicsFrame& frame, const GraphicsFrame& older, const GraphicsFrame& newer,
                 const FrameInterpolationParams* params, boost::executors::generic_executor_ref* executor) {
    const FrameInterpolationParams parameters = params ? *params : FrameInterpolationParams{};
    const float alpha = parameters.alpha;

    frame.cameras.clear();
    frame.customCameras.clear();
    frame.nodes.Reset();

    frame.cameras = newer.cameras;
    CopyCustomCameras(frame.customCameras, newer.customCameras);
    frame.SetNamedInputs(newer.namedInputs);

    frame.fog.density = BlendFrameValue(older.fog.density, newer.fog.density, alpha);
    frame.fog.start = BlendFrameValue(older.fog.start, newer.fog.start, alpha);
    frame.fog.end = BlendFrameValue(older.fog.end, newer.fog.end, alpha);
    frame.fog.color.x = BlendFrameValue(older.fog.color.x, newer.fog.color.x, alpha);
    frame.fog.color.y = BlendFrameValue(older.fog.color.y, newer.fog.color.y, alpha);
    frame.fog.color.z = BlendFrameValue(older.fog.color.z, newer.fog.color.z, alpha);
    frame.fog.color.w = BlendFrameValue(older.fog.color.w, newer.fog.color.w, alpha);

    InterpolateCameras(frame.cameras, older.cameras, newer.cameras, alpha);

    const Vector<FrameNodeList::Group>& newerGroups = newer.nodes.GetGroups();
    const Vector<FrameNodeList::Group>& olderGroups = older.nodes.GetGroups();
    Vector<FramePairList> pairLists(newerGroups.size());
    std::size_t total = 0;
    {
        ProfilerScope scope("MatchFrameNodes", 0);
        for (std::size_t g = 0; g < newerGroups.size(); ++g) {
            const FrameNodeList::Group olderGroup = g < olderGroups.size() ? olderGroups[g] : FrameNodeList::Group{};
            MatchFrameGroup(olderGroup, newerGroups[g], pairLists[g]);
            total += pairLists[g].size();
        }
    }

    const RenderableHandlerTable& table = RenderableHandlerRegistry::GetInstance().GetCurrentTable();
    {
        ProfilerScope scope("FramePrepareRenderables", 0);
        frame.nodes.Reset();
        FrameNode* output = frame.nodes.Append(total);
        std::vector<boost::future<void>> futures;
        {
            ProfilerScope prep("PrepVis", 0);
            if (table.BeginPrepareFrame)
                table.BeginPrepareFrame(frame);
            for (const FramePairList& pairs : pairLists) {
                const auto n = static_cast<std::int32_t>(pairs.size());
                if (n == 0)
                    continue;
                frame.nodes.AddGroup(output, n);
                const std::uint8_t kind = pairs.front().newer->kind;
                const RenderableHandlerEntry& entry = table.entries[kind];
                if (entry.GroupBegin)
                    entry.GroupBegin(entry, output, n);
                const std::int32_t batchSize = kind == kFrameParticleKind ? kFrameParticleBatchSize : kFrameBatchSize;
                const PrepareRenderablesContext context{output, batchSize,    n,          &entry,
                                                        &pairs, &frame.nodes, parameters, kind};
                const auto batches = static_cast<std::uint32_t>((n + batchSize - 1) / batchSize);
                async_parallel_for(
                    futures, 0, batches,
                    [context](std::uint32_t batch) {
                        ProfilerScope iteration("PrepareRenderablesIteration", 0);
                        const std::int32_t begin = static_cast<std::int32_t>(batch) * context.batchSize;
                        const std::int32_t count = std::min(context.batchSize, context.count - begin);
                        const FrameNodePair* pairs = context.pairs->data() + begin;
                        if (context.entry->Prepare) {
                            context.entry->Prepare(*context.entry, context.firstOutput + begin, count, pairs,
                                                   *context.nodes, context.params);
                            return;
                        }
                        // Without a handler the newer node stands as it is, so that key and kind,
                        // which the steps after the wait read, are never left unset.
                        for (std::int32_t i = 0; i < count; ++i)
                            context.firstOutput[begin + i] = *pairs[i].newer;
                    },
                    1, executor ? *executor : TaskScheduler::GetExecutor(1));
                output += n;
            }
        }
        {
            ProfilerScope wait("Wait", 0);
            for (boost::future<void>& future : futures)
                future.wait();
            futures.clear();
        }
    }

    {
        ProfilerScope scope("UpdateFrameNodesReferences", 0);
        frame.UpdateFrameNodesReferences();
    }
    for (const FrameNodeList::Group& group : frame.nodes.GetGroups()) {
        const RenderableHandlerEntry& entry = table.entries[group.first->kind];
        if (entry.GroupEnd)
            entry.GroupEnd(entry, group.first, group.count);
    }
    if (table.EndPrepareFrame)
        table.EndPrepareFrame(frame);
}

} // namespace Vant
