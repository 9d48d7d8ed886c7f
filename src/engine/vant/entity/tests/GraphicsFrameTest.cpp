#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/future.hpp>

#include "GloamMain/SceneManager.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "engine/vant/entity/frame/CompositorFrame.h"
#include "engine/vant/entity/frame/FrameInterpolationParams.h"
#include "engine/vant/entity/frame/GraphicsFrame.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/graphics/compositor/RenderableHandlerRegistry.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/concurrent/priority_executor_adapter.h"
#include "vuz/vant/concurrent/priority_thread_pool.h"

namespace GraphicsFrameTest {

using Vant::CameraSceneInfo;
using Vant::FrameNode;
using Vant::GraphicsFrame;
using Vant::UtfString;

// Worker threads of the test's own, so that no process-wide scheduler is needed.
struct FrameWorkers {
    boost::executors::priority_thread_pool pool{2, "TaskScheduler"};
    boost::priority_executor_adapter adapter{&pool, 1};
    boost::executors::generic_executor_ref executor{adapter};
};

// Installs a handler table for the test's duration.
struct InstalledTable {
    explicit InstalledTable(const Vant::RenderableHandlerTable& table)
        : previous(Vant::RenderableHandlerRegistry::GetInstance().SetCurrentTable(&table)) {}
    ~InstalledTable() { Vant::RenderableHandlerRegistry::GetInstance().SetCurrentTable(previous); }
    const Vant::RenderableHandlerTable* previous;
};

// Appends one group of nodes of a kind with the keys given (sorted).
void AddFrameGroup(GraphicsFrame& frame, std::uint8_t kind, const std::vector<std::uint64_t>& keys) {
    // Groups point into the node array: build it whole before taking the pointers.
    std::vector<std::pair<std::size_t, std::int32_t>> spans;
    for (const auto& group : frame.nodes.GetGroups())
        spans.emplace_back(static_cast<std::size_t>(group.first - frame.nodes.GetNodes().data()), group.count);
    std::vector<FrameNode> nodes(frame.nodes.GetNodes().begin(), frame.nodes.GetNodes().end());
    const std::size_t start = nodes.size();
    for (std::uint64_t key : keys)
        nodes.push_back(FrameNode{key, kind});
    spans.emplace_back(start, static_cast<std::int32_t>(keys.size()));
    frame.nodes.Reset();
    FrameNode* first = frame.nodes.Append(nodes.size());
    std::copy(nodes.begin(), nodes.end(), first);
    for (const auto& [offset, count] : spans)
        frame.nodes.AddGroup(count ? first + offset : nullptr, count);
}

CameraSceneInfo& AddFrameCamera(GraphicsFrame& frame, const char* name, std::int32_t id) {
    return frame.cameras.emplace(UtfString(name), CameraSceneInfo(UtfString(name), id, false)).first->second;
}

// What the handlers saw: every batch (kind, count) and the begin and end calls.
struct HandlerLog {
    static inline std::mutex lock;
    static inline std::vector<std::pair<int, int>> batches;
    static inline std::vector<std::string> calls;
    static inline std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs; // older key, newer key
    static inline std::vector<const FrameNode*> olderNodes;

    static void Reset() {
        batches.clear();
        calls.clear();
        pairs.clear();
    }
    static void Prepare(const Vant::RenderableHandlerEntry&, FrameNode* out, std::int32_t count,
                        const Vant::FrameNodePair* in, Vant::FrameNodeList&, const Vant::FrameInterpolationParams&) {
        std::lock_guard<std::mutex> guard(lock);
        batches.emplace_back(in[0].newer->kind, count);
        for (std::int32_t i = 0; i < count; ++i) {
            out[i] = *in[i].newer;
            pairs.emplace_back(in[i].older->key, in[i].newer->key);
        }
    }
    // Before the group is prepared: its output nodes hold nothing yet.
    static void Begin(const Vant::RenderableHandlerEntry&, FrameNode*, std::int32_t count) {
        calls.push_back("begin " + std::to_string(count));
    }
    static void End(const Vant::RenderableHandlerEntry&, FrameNode* first, std::int32_t count) {
        calls.push_back("end " + std::to_string(first->kind) + " " + std::to_string(count));
    }
};

Vant::RenderableHandlerTable MakeLoggingTable() {
    Vant::RenderableHandlerTable table;
    for (int kind : {0, 1, 2, 3}) {
        table.entries[kind].Prepare = &HandlerLog::Prepare;
        table.entries[kind].GroupBegin = &HandlerLog::Begin;
        table.entries[kind].GroupEnd = &HandlerLog::End;
    }
    table.BeginPrepareFrame = [](GraphicsFrame&) { HandlerLog::calls.push_back("frame begin"); };
    table.EndPrepareFrame = [](GraphicsFrame&) { HandlerLog::calls.push_back("frame end"); };
    table.BeginPrepareQueues = [](GraphicsFrame&) { HandlerLog::calls.push_back("queues begin"); };
    table.EndPrepareQueues = [](GraphicsFrame&) { HandlerLog::calls.push_back("queues end"); };
    return table;
}

std::vector<std::uint64_t> FrameKeys(std::uint64_t first, int count) {
    std::vector<std::uint64_t> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(first + static_cast<std::uint64_t>(i));
    return keys;
}

TEST(GraphicsFrames, CamerasAreFoundByNameHashThenAmongCustomCameras) {
    GraphicsFrame frame;
    EXPECT_EQ(frame.FindCamera(UtfString("main")), nullptr);
    // The map key and the camera's own name may differ: the camera's name is what counts.
    CameraSceneInfo& renamed = AddFrameCamera(frame, "a-key", 1);
    renamed.camera = Gloam::Camera(UtfString("main"), 1);
    CameraSceneInfo& keyed = AddFrameCamera(frame, "main", 2);
    keyed.camera = Gloam::Camera(UtfString("other"), 2);
    frame.customCameras.emplace(UtfString("main"), CameraSceneInfo(UtfString("main"), 7, false));
    frame.customCameras.emplace(UtfString("probe"), CameraSceneInfo(UtfString("probe"), 8, false));

    EXPECT_EQ(frame.FindCamera(UtfString("main")), &renamed);
    EXPECT_EQ(frame.FindCamera(UtfString("other")), &keyed);
    EXPECT_EQ(frame.FindCamera(UtfString("probe"))->camera.getCameraId(), 8);
    EXPECT_EQ(frame.FindCamera(UtfString("missing")), nullptr);
}

TEST(GraphicsFrames, SyncKeepsMatchingCamerasAndRenewsChangedOnes) {
    GraphicsFrame frame;
    Vant::CameraComponent main;
    main.name = UtfString("main");
    main.cameraId = 1;
    main.flags = Vant::CameraComponent::kSceneInfoFlag;
    Vant::CameraComponent map;
    map.name = UtfString("map");
    map.cameraId = 2;
    map.flags = 0;
    frame.SyncCameras({&main, &map});
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_TRUE(frame.cameras.at(UtfString("main")).flag);
    EXPECT_FALSE(frame.cameras.at(UtfString("map")).flag);
    frame.cameras.at(UtfString("main")).camera.setCut(true); // state that a kept entry keeps

    frame.SyncCameras({&main, &map});
    EXPECT_TRUE(frame.cameras.at(UtfString("main")).camera.isCut()) << "matching components change nothing";

    main.cameraId = 5;
    frame.SyncCameras({&main});
    ASSERT_EQ(frame.cameras.size(), 1u) << "map is gone";
    EXPECT_EQ(frame.cameras.at(UtfString("main")).camera.getCameraId(), 5);
    EXPECT_FALSE(frame.cameras.at(UtfString("main")).camera.isCut()) << "a changed identifier gets a fresh entry";

    frame.SyncCameras({});
    EXPECT_TRUE(frame.cameras.empty());
}

TEST(GraphicsFrames, FogModeFollowsTheDensity) {
    struct Case {
        float density;
        int mode;
    };
    for (const Case c :
         {Case{0.5f, Gloam::SceneManager::kFogExponential}, Case{0.0f, Gloam::SceneManager::kFogLinear}}) {
        GraphicsFrame frame;
        Vant::FogParams fog;
        fog.density = c.density;
        fog.start = 10;
        fog.end = 20;
        frame.SetFog(fog);
        Gloam::SceneManager scene;
        frame.ApplyFog(scene);
        EXPECT_EQ(scene.getFog().mode, c.mode) << c.density;
        EXPECT_EQ(scene.getFog().density, c.density);
        EXPECT_EQ(scene.getFog().linearStart, 10.0f);
        EXPECT_EQ(scene.getFog().linearEnd, 20.0f);
    }
    GraphicsFrame fresh;
    Gloam::SceneManager scene;
    fresh.ApplyFog(scene);
    EXPECT_EQ(scene.getFog().mode, Gloam::SceneManager::kFogLinear) << "the default fog is linear";
    EXPECT_EQ(scene.getFog().colour.a, 1.0f);

    fresh.namedInputs.push_back({UtfString("depth"), {}});
    fresh.SetNamedInputs(fresh.GetNamedInputs());
    EXPECT_EQ(fresh.GetNamedInputs().size(), 1u) << "its own list leaves it as it is";
}

TEST(GraphicsFrames, VisibleRecordsResolveAgainstTheFrameNodes) {
    GraphicsFrame frame;
    AddFrameGroup(frame, 0, {10, 20, 30});
    AddFrameGroup(frame, 2, {5, 7});
    CameraSceneInfo& info = AddFrameCamera(frame, "main", 1);
    auto& records = info.camera.getVisibleNodes();
    records = {{7, nullptr, 2}, {30, nullptr, 0}, {10, nullptr, 0}, {25, nullptr, 0}};
    frame.SortAndGroupViewNodes();
    ASSERT_EQ(info.camera.getVisibleNodeLists().size(), 3u);
    EXPECT_EQ(info.camera.getVisibleNodeLists()[0].count, 3);
    EXPECT_EQ(info.camera.getVisibleNodeLists()[2].count, 1);

    // A copy's lists still point at its source's records until they are resolved.
    GraphicsFrame copy;
    AddFrameGroup(copy, 0, {10, 20, 30});
    AddFrameGroup(copy, 2, {5, 7});
    copy.cameras = frame.cameras;
    copy.UpdateFrameNodesReferences();
    const Gloam::Camera& camera = copy.cameras.at(UtfString("main")).camera;
    const auto& lists = camera.getVisibleNodeLists();
    EXPECT_EQ(lists[0].first, camera.getVisibleNodes().data());
    EXPECT_EQ(lists[0].first[0].node->key, 10u);
    EXPECT_EQ(lists[0].first[1].node, nullptr) << "key 25 is not in the frame: no neighbour's node";
    EXPECT_EQ(lists[0].first[2].node->key, 30u);
    EXPECT_EQ(lists[2].first[0].node->key, 7u);
    EXPECT_EQ(lists[2].first[0].node, copy.nodes.GetNodes().data() + 4);
}

class FrameInterpolation : public ::testing::Test {
protected:
    FrameInterpolation() : table(MakeLoggingTable()), installed(table) { HandlerLog::Reset(); }
    ~FrameInterpolation() override { HandlerLog::Reset(); }

    void Run(float alpha, const GraphicsFrame& o, const GraphicsFrame& n) {
        Vant::FrameInterpolationParams params{1, 2, 1.0f / 30, alpha};
        Vant::Interpolate(render, o, n, &params, &workers.executor);
    }

    Vant::RenderableHandlerTable table;
    InstalledTable installed;
    FrameWorkers workers;
    GraphicsFrame render;
};

TEST_F(FrameInterpolation, RenderablesPairByKeyWithinGroupsMatchedByPosition) {
    GraphicsFrame older, newer;
    AddFrameGroup(older, 0, {1, 3, 5, 9});
    AddFrameGroup(older, 2, {100});
    AddFrameGroup(older, 3, {7}); // beyond the newer table: ignored
    AddFrameGroup(newer, 0, {2, 3, 5, 6, 11});
    AddFrameGroup(newer, 2, {100, 101});
    Run(0.5f, older, newer);

    std::sort(HandlerLog::pairs.begin(), HandlerLog::pairs.end());
    EXPECT_EQ(HandlerLog::pairs, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{
                                     {2, 2}, {3, 3}, {5, 5}, {6, 6}, {11, 11}, {100, 100}, {101, 101}}));
    const auto& groups = render.nodes.GetGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].count, 5);
    EXPECT_EQ(groups[1].first, groups[0].first + 5) << "groups follow each other in pair order";
    EXPECT_EQ(groups[1].first[1].key, 101u);
    EXPECT_EQ(HandlerLog::calls,
              (std::vector<std::string>{"frame begin", "begin 5", "begin 2", "end 0 5", "end 2 2", "frame end"}));

    // The same frame twice: every node with itself.
    HandlerLog::Reset();
    Run(0.0f, newer, newer);
    EXPECT_EQ(HandlerLog::pairs.size(), 7u);
    for (const auto& [o, n] : HandlerLog::pairs)
        EXPECT_EQ(o, n);
}

TEST_F(FrameInterpolation, GroupsRunInBatchesOfTheirKind) {
    struct Case {
        std::uint8_t kind;
        int nodes;
        std::vector<int> batches;
    };
    const Case cases[] = {
        {1, 120, {20, 50, 50}}, {0, 200, {200}}, {0, 201, {1, 200}}, {3, 50, {50}}, {1, 51, {1, 50}},
    };
    for (const Case& c : cases) {
        HandlerLog::Reset();
        GraphicsFrame older, newer;
        AddFrameGroup(newer, c.kind, FrameKeys(1, c.nodes));
        Run(1.0f, older, newer);
        std::vector<int> counts;
        for (const auto& [kind, count] : HandlerLog::batches) {
            EXPECT_EQ(kind, c.kind);
            counts.push_back(count);
        }
        std::sort(counts.begin(), counts.end());
        EXPECT_EQ(counts, c.batches) << int(c.kind) << " x " << c.nodes;
    }
}

TEST_F(FrameInterpolation, EmptyGroupsAndKindsWithoutHandlersAreQuiet) {
    GraphicsFrame older, newer;
    AddFrameGroup(newer, 0, {});
    AddFrameGroup(newer, 9, {4, 8}); // no handler for kind 9
    Run(1.0f, older, newer);
    ASSERT_EQ(render.nodes.GetGroups().size(), 1u) << "an empty pair list adds no group";
    EXPECT_EQ(HandlerLog::calls, (std::vector<std::string>{"frame begin", "frame end"}));
    EXPECT_EQ(render.nodes.GetGroups()[0].first[1].key, 8u) << "key and kind still reach the output";
    EXPECT_EQ(render.nodes.GetGroups()[0].first[1].kind, 9);
}

TEST_F(FrameInterpolation, CamerasAndFogBlendUnlessCut) {
    GraphicsFrame older, newer;
    older.fog.density = 0.0f;
    newer.fog.density = 1.0f;
    older.fog.color.x = 1.0f;
    auto place = [](CameraSceneInfo& info, float x, float nearClip, Gloam::Quaternion q) {
        info.camera.setPosition({x, 2 * x, 0});
        info.camera.setNearClipDistance(nearClip);
        info.camera.setFarClipDistance(nearClip * 100);
        info.camera.setOrientation(q);
    };
    const float s = 0.70710678f;
    // A quarter turn about z one way, and the same orientation negated: the shorter arc is taken.
    place(AddFrameCamera(older, "blend", 1), 0, 1, Gloam::Quaternion{1, 0, 0, 0});
    place(AddFrameCamera(newer, "blend", 1), 10, 3, Gloam::Quaternion{-s, 0, 0, -s});
    CameraSceneInfo& oldCut = AddFrameCamera(older, "cut", 2);
    CameraSceneInfo& newCut = AddFrameCamera(newer, "cut", 2);
    place(oldCut, 0, 1, {});
    place(newCut, 8, 2, {});
    newCut.camera.setCut(true);
    oldCut.shadowCameras.push_back({Gloam::Camera(UtfString("cut-shadow"), 0), 4});
    newCut.shadowCameras.push_back({Gloam::Camera(UtfString("cut-shadow"), 0), 4});
    newCut.shadowCameras.back().camera.setPosition({6, 0, 0});
    place(AddFrameCamera(newer, "new", 3), 4, 2, {});
    newer.customCameras.emplace(UtfString("probe"), CameraSceneInfo(UtfString("probe"), 9, false));

    Run(0.5f, older, newer);
    EXPECT_EQ(render.fog.density, 0.5f);
    EXPECT_EQ(render.fog.color.x, 0.5f);
    const Gloam::Camera& blend = render.cameras.at(UtfString("blend")).camera;
    EXPECT_FLOAT_EQ(blend.getPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(blend.getPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(blend.getNearClipDistance(), 2.0f);
    EXPECT_FLOAT_EQ(blend.getFarClipDistance(), 200.0f);
    // Half of a quarter turn: cos(pi/8), sin(pi/8).
    EXPECT_NEAR(blend.getOrientation().w, 0.9238795f, 1e-5f);
    EXPECT_NEAR(blend.getOrientation().z, 0.3826834f, 1e-5f);
    const CameraSceneInfo& cut = render.cameras.at(UtfString("cut"));
    EXPECT_EQ(cut.camera.getPosition().x, 8.0f) << "a cut camera takes the newer placement";
    EXPECT_EQ(cut.shadowCameras[0].camera.getPosition().x, 6.0f) << "and so do its shadow cameras";
    EXPECT_EQ(render.cameras.at(UtfString("new")).camera.getPosition().x, 4.0f);
    const CameraSceneInfo& probe = render.customCameras.at(UtfString("probe"));
    EXPECT_STREQ(probe.camera.getName().c_str(), "custom_camera");
    EXPECT_EQ(probe.camera.getCameraId(), -1);
    EXPECT_TRUE(probe.flag);
}

class RenderQueues : public ::testing::Test {
protected:
    RenderQueues() : table(MakeLoggingTable()), installed(table) {
        HandlerLog::Reset();
        compositor.executor = &workers.executor;
        Vant::RenderQueueVisitorRecord pass;
        pass.words[1] = 20;
        visitors.Add(0, pass);
        pass.words[1] = 10;
        visitors.Add(0, pass);
    }
    ~RenderQueues() override { HandlerLog::Reset(); }

    static std::uint32_t Key(const char* name) { return Vant::StringHash(name).GetHash(); }

    Vant::RenderableHandlerTable table;
    InstalledTable installed;
    FrameWorkers workers;
    GraphicsFrame frame;
    Vant::CompositorFrame compositor{&frame};
    Vant::RenderQueueVisitorTable visitors;
};

TEST_F(RenderQueues, EveryCameraAndShadowCameraGetsItsQueues) {
    CameraSceneInfo& main = AddFrameCamera(frame, "main", 1);
    main.shadowCameras.push_back({Gloam::Camera(UtfString("sun0"), 0), 0});
    main.shadowCameras.push_back({Gloam::Camera(UtfString("sun1"), 0), 1});
    std::vector<std::string> assigned;
    int finished = 0;
    compositor.assign = [&](Gloam::Camera& camera, Vant::RenderQueueStates& states,
                            const Vant::RenderQueueVisitorTable& table) {
        assigned.emplace_back(camera.getName().c_str());
        return Vant::AddAndResetRenderQueueStates(camera, states, table);
    };
    compositor.finish = [&](Vant::RenderQueueStates& states, Gloam::Camera&) {
        std::lock_guard<std::mutex> guard(HandlerLog::lock);
        finished += static_cast<int>(states.size());
        return boost::make_ready_future();
    };
    Vant::PrepareRenderQueue(compositor, visitors);

    EXPECT_EQ(assigned, (std::vector<std::string>{"main", "sun0", "sun1"}));
    EXPECT_EQ(finished, 6) << "two passes for each of three cameras";
    EXPECT_EQ(compositor.queues.size(), 3u);
    EXPECT_EQ(main.camera.getDerivedUpdateCount(), 1u);
    EXPECT_EQ(HandlerLog::calls, (std::vector<std::string>{"queues begin", "queues end"}));
    Vant::RenderQueueState* state = compositor.FindQueue(Key("sun1"), 20);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetPass(), 20u);
    EXPECT_EQ(compositor.FindQueue(Key("main"), 10)->GetPass(), 10u);
    EXPECT_EQ(compositor.FindQueue(Key("main"), 15), nullptr) << "no state for that pass";
    EXPECT_EQ(compositor.FindQueue(Key("elsewhere"), 10), nullptr);
}

TEST_F(RenderQueues, StatesLiveAcrossFramesUntilTheirCameraGoes) {
    AddFrameCamera(frame, "main", 1);
    AddFrameCamera(frame, "map", 2);
    Vant::PrepareRenderQueue(compositor, visitors);
    Vant::RenderQueueState* state = compositor.FindQueue(Key("main"), 10);
    ASSERT_NE(state, nullptr);
    state->counter64 = 9;
    state->entries.push_back({1, nullptr});
    void* block = state->AllocateLinear(64);
    ASSERT_NE(block, nullptr);

    {
        // A steady scene allocates no queue state memory.
        VantTest::AllocationCounter counter;
        Vant::PrepareRenderQueue(compositor, visitors);
        EXPECT_EQ(counter.allocations, 0);
        EXPECT_EQ(counter.frees, 0);
    }
    EXPECT_EQ(compositor.FindQueue(Key("main"), 10), state) << "the same state, rewound";
    EXPECT_EQ(state->counter64, 0u);
    EXPECT_TRUE(state->entries.empty());
    EXPECT_EQ(state->AllocateLinear(64), block);

    frame.cameras.erase(UtfString("map"));
    AddFrameCamera(frame, "probe", 3).camera.setVisitorKey(77); // nobody visits key 77
    Vant::PrepareRenderQueue(compositor, visitors);
    EXPECT_EQ(compositor.queues.count(Key("map")), 0u) << "a camera gone loses its queues";
    ASSERT_EQ(compositor.queues.count(Key("probe")), 1u);
    EXPECT_TRUE(compositor.queues.at(Key("probe")).empty());

    frame.cameras.clear();
    HandlerLog::Reset();
    Vant::PrepareRenderQueue(compositor, visitors);
    EXPECT_TRUE(compositor.queues.empty());
    EXPECT_EQ(HandlerLog::calls, (std::vector<std::string>{"queues begin", "queues end"}));
}

TEST_F(RenderQueues, CamerasOfOneKeyDoNotShareTheirStatesAtOnce) {
    AddFrameCamera(frame, "a", 1).camera = Gloam::Camera(UtfString("same"), 1);
    AddFrameCamera(frame, "b", 2).camera = Gloam::Camera(UtfString("same"), 2);
    std::vector<std::int32_t> assigned;
    compositor.assign = [&](Gloam::Camera& camera, Vant::RenderQueueStates& states,
                            const Vant::RenderQueueVisitorTable& table) {
        assigned.push_back(camera.getCameraId());
        return Vant::AddAndResetRenderQueueStates(camera, states, table);
    };
    Vant::PrepareRenderQueue(compositor, visitors);
    EXPECT_EQ(assigned, (std::vector<std::int32_t>{1})) << "the first camera in name order keeps the key";
    EXPECT_EQ(compositor.queues.size(), 1u);
}

} // namespace GraphicsFrameTest
