#pragma once

#include <cstdint>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/Stopwatch.h"

namespace Vant {
class World;
struct ControllerDeviceChangedEvent;
} // namespace Vant

namespace Marrowlance {

// The state that runs a game: three world slots (gameplay, inventory, pause view) and the timing of
// the logic steps. The members here are those the worlds' tasks and the framework events reach;
// the state's set-up and update extend it.
class GameplayState : public Vant::BaseFrameworkState {
public:
    static constexpr int kWorldSlotCount = 3;
    // The tracker line of the logic step's time.
    static constexpr std::int32_t kLogicTimeLine = 5;

    struct WorldSlot {
        Vant::World* world = nullptr;
    };

    GameplayState();
    ~GameplayState() override;

    WorldSlot& GetWorldSlot(int index) { return m_slots[index]; }

    // Subscribes the state's framework-event handlers; each runs at the start of a later step, on the
    // state's thread, with a copy of the event.
    std::int32_t OnEnter() override;

    // Forwards the device change into the worlds, once into each: two slots may share one world, and
    // a slot without a world yet is passed over. Then the state's GUI scene hears of it.
    void OnControllerDeviceChangedEvent(Vant::ControllerDeviceChangedEvent& event);

    // The "LogicUpdateStart" and "LogicUpdateEnd" tasks of a logic step. The end stops the logic
    // timer and publishes the step's time; for a null state it does nothing.
    void StartLogicStep();
    static void EndLogicStep(GameplayState* state);
    // Publishes a logic step's time: the tracker line and the profiler's "LogicUpdate" plot.
    static void PublishLogicTime(float milliseconds);

protected:
    // The state's own subscription passes device changes to its GUI scene; the base's would pass
    // each a second time.
    void OnRenderingAccessAcquired() override;

private:
    WorldSlot m_slots[kWorldSlotCount];
    Vant::Stopwatch m_logicTimer;
};

// Announces on the framework bus that the start-up resources are ready; the leave step of the
// state that loads them.
std::int32_t LeaveInitStartupResources(Vant::AppState& state);

} // namespace Marrowlance
