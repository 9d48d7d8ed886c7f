#include "marrowlance/app/GameplayState.h"

#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "engine/vant/entity/World.h"
#include "marrowlance/events/StartupResourcesInitializedEvent.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/event/EventBus.h"

namespace Marrowlance {

GameplayState::GameplayState() = default;

GameplayState::~GameplayState() = default;

std::int32_t GameplayState::OnEnter() {
    Subscribe(&GameplayState::OnControllerDeviceChangedEvent);
    return 0;
}

void GameplayState::OnRenderingAccessAcquired() {}

void GameplayState::OnControllerDeviceChangedEvent(Vant::ControllerDeviceChangedEvent& event) {
    for (int i = 0; i < kWorldSlotCount; ++i) {
        Vant::World* world = m_slots[i].world;
        bool seen = world == nullptr;
        for (int j = 0; j < i && !seen; ++j)
            seen = m_slots[j].world == world;
        if (!seen)
            world->GetEntityEventBus().GetSystemBus().Post<Vant::ControllerDeviceChangedEvent>({}, &event, 1);
    }
    if (m_guiScene)
        m_guiScene->OnControllerDeviceChanged(event.m_deviceKind);
}

void GameplayState::StartLogicStep() { m_logicTimer.Start(); }

void GameplayState::EndLogicStep(GameplayState* state) {
    if (!state)
        return;
    state->m_logicTimer.Stop();
    PublishLogicTime(state->m_logicTimer.GetElapsedSeconds() * 1000.0f);
}

void GameplayState::PublishLogicTime(float milliseconds) {
    Vant::FrameTimeTracker::GetInstance().SetLine(kLogicTimeLine, milliseconds, "Logic time: %.2f ms");
    Vant::Profiler::Plot("LogicUpdate", milliseconds * 1000.0f, 1);
}

std::int32_t LeaveInitStartupResources(Vant::AppState& state) {
    if (auto* bus = state.GetEventNode().GetBus()) {
        const StartupResourcesInitializedEvent event;
        bus->Post<StartupResourcesInitializedEvent>({}, &event, 1);
    }
    return 0;
}

} // namespace Marrowlance
