#pragma once

#include <cstdint>

namespace boost::executors {
class generic_executor_ref;
}

namespace Vant {

class Config;
class ConfigVarRegistry;
class ResourceManager;
class SaveInterface;
class StateLoopClock;
class Vfs;

// What the framework starts and stops that the whole process shares: the type registrations queued
// by static initialisers, the task scheduler, the resource manager, the clock that its waits sleep
// on, and the configuration store, variable registry and save containers that it reads the settings
// from. The framework uses the process's own unless it is handed another, as tests do so that
// nothing they start outlives them.
class FrameworkEnvironment {
public:
    FrameworkEnvironment() = default;
    FrameworkEnvironment(const FrameworkEnvironment&) = delete;
    FrameworkEnvironment& operator=(const FrameworkEnvironment&) = delete;
    virtual ~FrameworkEnvironment();

    // Runs the queued registrations once per process; later calls do nothing.
    virtual void RunQueuedTypeRegistrations() = 0;
    virtual void CreateTaskScheduler(std::uint32_t threadCount) = 0;
    // Closing one priority's executor closes the scheduler: all four share its closed flag.
    virtual void CloseExecutor(int priority) = 0;
    virtual bool IsExecutorClosed(int priority) = 0;
    // The scheduler's default executor once CreateTaskScheduler made it; null before, and for
    // environments without one.
    virtual boost::executors::generic_executor_ref* GetDefaultExecutor();
    virtual void InitResourceManager(Vfs* vfs, std::uint32_t threadCount, std::uint32_t workerBufferCount) = 0;
    virtual void ShutdownResourceManager() = 0;
    // The manager InitResourceManager started; null before, and for environments without one.
    virtual ResourceManager* GetResourceManager();
    virtual StateLoopClock& GetClock() = 0;
    // The process-wide ones unless replaced.
    virtual Config& GetConfigStore();
    virtual ConfigVarRegistry& GetConfigRegistry();
    virtual SaveInterface& GetSaveInterface();

    // The process's own: the process-wide registrar and type registry, task scheduler and
    // resource manager, and the steady clock.
    static FrameworkEnvironment& GetProcess();
};

} // namespace Vant
