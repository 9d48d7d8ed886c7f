#pragma once

#include <span>

#include "vuz/vant/base/SharedPtr.h"

namespace boost::executors {
class generic_executor_ref;
} // namespace boost::executors

namespace Vant {
class InOrderWorldExecutor;
class TaskWorldExecutor;
class World;
} // namespace Vant

namespace Marrowlance {

// One task of the gameplay step's graph. Rows are numbered from 1 in table order.
struct GameplayTaskRow {
    enum Added : unsigned char {
        // Through the system's own scheduling, which adds the system's dependency names.
        kScheduled,
        // Straight onto the executor.
        kDirect,
    };
    // Class name; "GameplayStateSystem" is found under its base's name "System".
    const char* system;
    // A named task inside the system, or null for the system's own task.
    const char* task;
    Added added;
    // False: chained after the task added just before it.
    bool listed;
    // Row numbers waited on when listed (0 ends the list).
    int waits[2];
    // Also waits on SkeletonSystem's "update_relative_transforms".
    bool waitsOnSkeletonTransforms;
    // Its deferred commands go to the end-of-frame sync point, played back in row order.
    bool endFrameBuffer;
};

std::span<const GameplayTaskRow> GetGameplayTaskTable();

// The task graph of one gameplay logic step over the world's systems; installs the end-of-frame
// buffers. A world lacking a system or task of the table ends the program naming it: a missing task
// would leave the graph unordered or crash the first step. Nothing is changed before that check.
// The tasks run on the task scheduler's default executor, or on `scheduler` when given.
Vant::SharedPtr<Vant::TaskWorldExecutor>
CreateGameplayExecutor(Vant::World& world, const boost::executors::generic_executor_ref* scheduler = nullptr);
// What the gameplay world runs while the pause menu shows.
Vant::SharedPtr<Vant::InOrderWorldExecutor> CreateIngameMenuExecutor(Vant::World& world);
// The logic of an inventory world (the gameplay state's and the main menu's).
Vant::SharedPtr<Vant::InOrderWorldExecutor> CreateInventoryExecutor(Vant::World& world);

} // namespace Marrowlance
