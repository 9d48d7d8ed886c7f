#include "marrowlance/app/SynchronizeExecutor.h"

#include <string>
#include <string_view>

#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/ProfilerScope.h"

namespace Marrowlance {

namespace {

constexpr const char* kSynchronizeExecutorLocation = "marrowlance/app/SynchronizeExecutor";
// The gameplay-state system keeps its base's identity.
constexpr const char* kGameplayStateSystemName = "System";
constexpr const char* kGraphicsSynchronizeSystemName = "GraphicsSynchronizeSystem";

[[noreturn]] void AbortSynchronizeExecutor(const std::string& what) {
    const std::string message = "ERROR: cannot build the synchronize executor: " + what;
    Vant::Abort(message.c_str(), kSynchronizeExecutorLocation);
}

Vant::System* FindSyncTask(Vant::World& world, const char* systemName, const char* taskName) {
    Vant::System* system = world.GetSystem(Vant::MakeTypeHash(systemName));
    if (!system)
        AbortSynchronizeExecutor(std::string("the world has no `") + systemName + "`");
    Vant::System* task = system->FindSubSystem(taskName, true);
    if (!task)
        AbortSynchronizeExecutor(std::string("`") + systemName + "` has no task \"" + taskName + "\"");
    return task;
}

} // namespace

Vant::SharedPtr<Vant::InOrderWorldExecutor> CreateSynchronizeExecutor(GameplayState* state,
                                                                      GameplayState::WorldSlot& slot) {
    Vant::ProfilerScope scope("CreateSynchronizeExecutor");
    if (!slot.world)
        AbortSynchronizeExecutor("the slot has no world");
    // The third slot shows the gameplay world a second time, behind the pause menu.
    const bool pauseSlot = state && &slot == &state->GetWorldSlot(2);
    const char* guiTaskName = pauseSlot ? "sync_gui_pause" : "sync_gui";
    // Both looked up before the executor is made, so that a failure leaves nothing half-built.
    Vant::System* graphics = FindSyncTask(*slot.world, kGraphicsSynchronizeSystemName, "synchronize");
    Vant::System* gui = FindSyncTask(*slot.world, kGameplayStateSystemName, guiTaskName);
    Vant::SharedPtr<Vant::InOrderWorldExecutor> executor =
        Vant::MakeShared<Vant::InOrderWorldExecutor>(Vant::GetAllocatorCore());
    if (!executor)
        AbortSynchronizeExecutor("no memory for the executor");
    executor->AddSystem(gui);
    executor->AddSystem(graphics);
    return executor;
}

} // namespace Marrowlance
