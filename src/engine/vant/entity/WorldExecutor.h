#pragma once

#include <functional>

#include "vuz/vant/compat/Vector.h"

namespace boost {
template <class R> class future;
} // namespace boost

namespace Vant {

class System;

// What a system's update may ask of the executor running it: more work that the system's task waits
// for before it moves on.
class SystemExecutionContext {
public:
    virtual ~SystemExecutionContext() = default;
    // Runs the callable as more work of the current task.
    virtual void RunJob(std::function<void()> job) = 0;
    // The current task does not move on before the future is ready.
    virtual void AwaitFuture(boost::future<void> future) = 0;
};

// Runs the systems of one world once per logic step. Built once (systems added), then executed every
// step from one thread.
class WorldExecutor {
public:
    virtual ~WorldExecutor() = default;
    // After the system added just before it.
    virtual void AddSystem(System* system) = 0;
    // After the listed systems only; an entry that is null or not held here orders nothing.
    virtual void AddSystemWithDependencies(System* system, Vector<System*> dependencies) = 0;
    // Runs every added system once; returns when all are done.
    virtual void Execute(float dt) = 0;
};

} // namespace Vant
