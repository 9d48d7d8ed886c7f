#include "marrowlance/entity/gameplay/ScheduleSystem.h"

#include <string>
#include <utility>

#include "engine/vant/entity/System.h"
#include "engine/vant/entity/TaskWorldExecutor.h"
#include "marrowlance/entity/gameplay/FrameSyncPointSystems.h"
#include "marrowlance/entity/gameplay/SystemDependency.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

namespace {

constexpr const char* kScheduleSystemLocation = "marrowlance/entity/gameplay/ScheduleSystem";

// Short: the abort report folds long lines.
[[noreturn]] void AbortSchedule(std::string_view className, const char* reason, const char* other = nullptr,
                                const char* tail = "") {
    std::string message = "ERROR: cannot schedule `";
    message.append(className.data(), className.size());
    message += "`: ";
    message += reason;
    if (other) {
        message += " `";
        message += other;
        message += "`";
    }
    message += tail;
    Vant::Abort(message.c_str(), kScheduleSystemLocation);
}

bool TaskExecutorHolds(const Vant::TaskWorldExecutor& executor, const Vant::System* system) {
    for (const Vant::TaskWorldExecutor::SystemRecord& record : executor.GetRecords())
        if (record.system == system)
            return true;
    return false;
}

} // namespace

const ScheduledSystemRow* FindScheduledSystemRow(std::string_view systemName) {
    const std::size_t index = ScheduleRows::IndexOf(systemName);
    return index < ScheduleRows::kRowCount ? &ScheduleRows::kRows[index] : nullptr;
}

void ScheduleSystem(Vant::World& world, Vant::WorldExecutor& executor, std::string_view systemName) {
    const ScheduledSystemRow* row = FindScheduledSystemRow(systemName);
    if (!row)
        AbortSchedule(systemName, "the class has no scheduling row");
    ScheduleSystem(world, executor, world.GetSystem(Vant::MakeTypeHash(row->system)), *row);
}

void ScheduleSystem(Vant::World& world, Vant::WorldExecutor& executor, Vant::System* system,
                    const ScheduledSystemRow& row) {
    if (!system)
        AbortSchedule(row.system, "the world has no such system");
    Vant::Vector<Vant::System*> dependencies;
    if (row.dependency) {
        Vant::System* dependency = world.GetSystem(Vant::MakeTypeHash(row.dependency));
        if (!dependency)
            AbortSchedule(row.system, "the world has no", row.dependency, " to wait for");
        // The task executor lets a task whose dependency it does not hold run at any time.
        if (auto* tasks = dynamic_cast<Vant::TaskWorldExecutor*>(&executor);
            tasks && !TaskExecutorHolds(*tasks, dependency))
            AbortSchedule(row.system, "the executor has no task of", row.dependency, " yet");
        dependencies.push_back(dependency);
    }
    // Found before anything is scheduled, so that a failed build leaves the executor as it was.
    EndFrameSyncPointSystem* endFrame = nullptr;
    if (row.endFrameBuffer) {
        endFrame = world.GetSystem<EndFrameSyncPointSystem>();
        if (!endFrame)
            AbortSchedule(row.system, "the world has no", "EndFrameSyncPointSystem", " for its commands");
    }
    system->ScheduleTasks(executor, std::move(dependencies));
    if (endFrame)
        system->SetCommandBuffer(endFrame->CreateCommandBufferFor(system));
}

} // namespace Marrowlance
