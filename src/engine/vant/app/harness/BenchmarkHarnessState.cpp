#include "engine/vant/app/harness/BenchmarkHarnessState.h"

#include <atomic>
#include <mutex>

#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/RenderingStateCmd.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/LogicTime.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/ProfilerThreadScope.h"

namespace Vant {
namespace {

// Always a frame, and nothing in it: what the render thread costs by itself.
class BenchmarkHarnessScene final : public GraphicsScenePort {
public:
    bool HasFrame() const override { return !m_stopped; }
    void Stop() override { m_stopped = true; }
    void SetInterpolationDelay(float) override {}
    std::uint32_t GetGuiSlot() const override { return 0; }
    bool TakeFrame(std::int64_t, std::unique_lock<std::mutex>& frameLock) override {
        if (m_stopped)
            return false;
        frameLock = std::unique_lock<std::mutex>(m_frameMutex);
        return true;
    }

private:
    std::atomic<bool> m_stopped{false};
    std::mutex m_frameMutex;
};

} // namespace

BenchmarkHarnessState::BenchmarkHarnessState(ProfilerCollectPlugin* plugin, UtfStringView name, float length,
                                             float delay, QuitRequest requestQuit)
    : BenchmarkState(plugin, name, length, delay, std::move(requestQuit)) {}

BenchmarkHarnessState::~BenchmarkHarnessState() = default;

std::int32_t BenchmarkHarnessState::OnEnter() {
    const std::int32_t result = BenchmarkState::OnEnter();
    if (!AcquireRenderingAccess())
        Log("[WARNING] benchmark: no rendering access; no frame will be drawn",
            "engine/vant/app/harness/BenchmarkHarnessState");
    m_logicPump = MakeShared<LogicPumpHarnessState>(GetAllocatorCore());
    if (AppMsm* msm = GetMsm())
        msm->Push(m_logicPump);
    return result;
}

void BenchmarkHarnessState::OnRenderingAccessAcquired() {
    BenchmarkState::OnRenderingAccessAcquired();
    m_graphicsScene = MakeShared<BenchmarkHarnessScene>(GetAllocatorCore());
    m_renderingState->PostInitRenderingState("gui", m_graphicsScene, false);
    m_renderingState->PostCommand(MakeUnique<InitGuiCmd>(GetAllocatorCore(), m_renderingState));
}

std::int32_t BenchmarkHarnessState::OnLeave() {
    // The pump leaves by itself; the machine drops it.
    if (m_logicPump)
        m_logicPump->SetRunState(kLeaving);
    ReleaseRenderingAccess();
    if (m_graphicsScene)
        m_graphicsScene->Stop();
    return BenchmarkState::OnLeave();
}

LogicPumpHarnessState::LogicPumpHarnessState() = default;

LogicPumpHarnessState::~LogicPumpHarnessState() = default;

void LogicPumpHarnessState::OnUpdate(float) {
    ProfilerThreadScope frame("Logic");
    ProfilerScope scope("LogicUpdate");
    AdvanceLogicTime(kLogicStep);
}

} // namespace Vant
