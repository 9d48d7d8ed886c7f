#include "marrowlance/app/BenchmarkState.h"

#include "marrowlance/app/AppEvents.h"
#include "vuz/vant/application/ApplicationAbstract.h"
#include "vuz/vant/event/EventBus.h"

namespace Marrowlance {

BenchmarkState::BenchmarkState(GameplayState* gameplayState, Vant::ProfilerCollectPlugin* plugin,
                               Vant::UtfStringView name, float length, float delay, QuitRequest requestQuit)
    : Vant::BenchmarkState(plugin, name, length, delay), m_gameplayState(gameplayState),
      m_quit(std::move(requestQuit)) {}

BenchmarkState::~BenchmarkState() = default;

void BenchmarkState::ShowResults(const Vant::BenchmarkResults& results) {
    if (auto* bus = GetEventNode().GetBus()) {
        const BenchmarkEndEvent event{results};
        bus->Post<BenchmarkEndEvent>({}, &event, 1);
    }
    SetRunState(kLeaving);
    m_finished = true;
}

std::int32_t BenchmarkState::OnLeave() {
    if (m_finished)
        return 0;
    if (m_quit) {
        m_quit();
    } else if (Vant::ApplicationAbstract* application = Vant::ApplicationAbstract::GetInstance()) {
        application->RequestQuit(0);
    }
    return 0;
}

} // namespace Marrowlance
