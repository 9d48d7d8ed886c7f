#pragma once

#include <memory>

#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/WorldExecutor.h"

namespace boost::executors {
class generic_executor_ref;
} // namespace boost::executors

namespace Vant {

// Runs every added system as a task on the task scheduler. A task starts when the systems it depends
// on have finished and its declared access does not conflict with what running tasks hold (readers
// of a component share it, a writer excludes everyone else). Each task goes through update, await
// (its jobs, futures and children), post-update and finished; a system whose own buffer holds
// commands after its update gives its access up and plays them back only while it holds every
// component alone.
//
// Adding a system that would close a dependency cycle, or that would make more than 255 systems
// read one component, is refused with a message. An exception from a system's update, post-update
// or job is passed on by Execute once every task has finished (the first one, if several throw).
class TaskWorldExecutor : public WorldExecutor {
public:
    struct SystemRecord {
        System* system;
        Vector<System*> dependencies;
        // Taken when the system was added; later changes of the system's masks are not seen.
        ComponentMask readMask;
        ComponentMask writeMask;
    };

    // On the task scheduler's default executor.
    TaskWorldExecutor();
    // On another executor (a test's own, for one).
    explicit TaskWorldExecutor(const boost::executors::generic_executor_ref& scheduler);
    ~TaskWorldExecutor() override;
    TaskWorldExecutor(const TaskWorldExecutor&) = delete;
    TaskWorldExecutor& operator=(const TaskWorldExecutor&) = delete;

    void AddSystem(System* system) override;
    void AddSystemWithDependencies(System* system, Vector<System*> dependencies) override;
    void Execute(float dt) override;

    const Vector<SystemRecord>& GetRecords() const { return m_records; }

private:
    class SystemTask;
    struct Graph;

    // Appends the record unless it closes a cycle or overflows a reader count (then logs why).
    void AddRecord(System* system, Vector<System*> dependencies);

    Vector<SystemRecord> m_records;
    // The group links of the records when they were last found free of cycles.
    Vector<System*> m_checkedParents;
    std::unique_ptr<Graph> m_graph;
    System* m_lastAdded = nullptr;
};

} // namespace Vant
