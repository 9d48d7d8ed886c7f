#pragma once

#include "engine/vant/app/framework/BenchmarkState.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

class AppState;

// The harness's "benchmark" state: the benchmark over a scene that always has an empty frame,
// drawn by the compositor "gui", while a logic pump (a state of its own, 30 steps a second)
// advances the logic time by 33333 µs a step. So the render thread runs its gates, frame-rate
// limit and frame-time report for real, and the run measures the framework's own overhead.
class BenchmarkHarnessState : public BenchmarkState {
public:
    // The plug-in outlives the state.
    BenchmarkHarnessState(ProfilerCollectPlugin* plugin, UtfStringView name, float length, float delay,
                          QuitRequest requestQuit);
    ~BenchmarkHarnessState() override;

    VANT_SELF_AWARE_TYPE(BenchmarkHarnessState)

    std::int32_t OnEnter() override;
    std::int32_t OnLeave() override;

    // The pump state; empty before entry.
    const SharedPtr<AppState>& GetLogicPump() const { return m_logicPump; }

protected:
    void OnRenderingAccessAcquired() override;

private:
    SharedPtr<AppState> m_logicPump;
};

// The harness's stand-in for the game's logic step: each update advances the logic time by
// 33333 µs inside the profiler scope "LogicUpdate" of the thread frame "Logic".
class LogicPumpHarnessState : public AppState {
public:
    static constexpr std::uint64_t kLogicStep = 33333;

    LogicPumpHarnessState();
    ~LogicPumpHarnessState() override;

    VANT_SELF_AWARE_TYPE(LogicPumpHarnessState)

    void OnUpdate(float dt) override;
};

} // namespace Vant
