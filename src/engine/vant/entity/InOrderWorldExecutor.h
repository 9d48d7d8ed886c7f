#pragma once

#include "engine/vant/entity/WorldExecutor.h"

namespace Vant {

// Runs the added systems one after another on the calling thread, each after the systems its
// dependency names name (as far as the reordering below gets there); dependency lists passed in are
// dropped. A name that no added system has, or names that form a cycle, are reported once; the
// systems still run.
class InOrderWorldExecutor : public WorldExecutor {
public:
    // Jobs run at once; a future is waited for and its error rethrown.
    class ImmediateExecutionContext final : public SystemExecutionContext {
    public:
        void RunJob(std::function<void()> job) override;
        // A future without a shared state throws the future library's uninitialized-future error.
        void AwaitFuture(boost::future<void> future) override;
    };

    void AddSystem(System* system) override;
    void AddSystemWithDependencies(System* system, Vector<System*> dependencies) override;
    void Execute(float dt) override;

    // In adding order until the first Execute, in run order after it.
    const Vector<System*>& GetSystems() const { return m_systems; }

private:
    // Moves each system with dependency names behind the last of the systems it names.
    void Order();

    Vector<System*> m_systems;
    bool m_reportedMissing = false;
    bool m_reportedCycle = false;
};

} // namespace Vant
