#pragma once

#include <cstdint>
#include <functional>

#include "engine/vant/app/framework/BenchmarkState.h"

namespace Marrowlance {

class GameplayState;

// The benchmark run beside a gameplay state in benchmark mode: its results go to the game in a
// `BenchmarkEndEvent` instead of a dialog. Left before it finished, it quits the application.
class BenchmarkState final : public Vant::BenchmarkState {
public:
    using QuitRequest = std::function<void()>;

    // Without a quit request the application's is used.
    BenchmarkState(GameplayState* gameplayState, Vant::ProfilerCollectPlugin* plugin, Vant::UtfStringView name,
                   float length, float delay, QuitRequest requestQuit = QuitRequest());
    ~BenchmarkState() override;

    VANT_SELF_AWARE_TYPE(BenchmarkState)

    std::int32_t OnLeave() override;
    void ShowResults(const Vant::BenchmarkResults& results) override;

    bool IsFinished() const { return m_finished; }
    GameplayState* GetGameplayState() const { return m_gameplayState; }

private:
    GameplayState* m_gameplayState;
    bool m_finished = false;
    QuitRequest m_quit;
};

} // namespace Marrowlance
