#include "engine/vant/app/framework/FrameworkEnvironment.h"

#include <atomic>

#include <boost/thread/executors/generic_executor_ref.hpp>

#include "engine/vant/app/msm/StateLoopClock.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/concurrent/TaskScheduler.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/save/SaveInterface.h"

namespace Vant {
namespace {

class ProcessFrameworkEnvironment final : public FrameworkEnvironment {
public:
    void RunQueuedTypeRegistrations() override { TypeRegistrar::GetInstance()->RunAll(*TypeRegistry::GetInstance()); }

    void CreateTaskScheduler(std::uint32_t threadCount) override {
        TaskScheduler::Create(threadCount);
        m_schedulerCreated.store(true);
    }

    // The executors exist only once the scheduler does: asking for one earlier is fatal.
    void CloseExecutor(int priority) override {
        if (m_schedulerCreated.load())
            TaskScheduler::GetExecutor(priority).close();
    }

    boost::executors::generic_executor_ref* GetDefaultExecutor() override {
        return m_schedulerCreated.load() ? &TaskScheduler::GetDefaultExecutor() : nullptr;
    }

    bool IsExecutorClosed(int priority) override {
        return !m_schedulerCreated.load() || TaskScheduler::GetExecutor(priority).closed();
    }

    void InitResourceManager(Vfs* vfs, std::uint32_t threadCount, std::uint32_t workerBufferCount) override {
        ResourceManager* manager = ResourceManager::GetInstance();
        if (!manager)
            manager = GetSingletonRegistry()->GetOrCreate<ResourceManager>();
        manager->Init(vfs, threadCount, workerBufferCount);
        m_resourceManager.store(manager);
    }

    void ShutdownResourceManager() override {
        if (ResourceManager* manager = m_resourceManager.exchange(nullptr))
            manager->Shutdown();
    }

    ResourceManager* GetResourceManager() override { return m_resourceManager.load(); }

    StateLoopClock& GetClock() override { return StateLoopClock::GetSystem(); }

private:
    std::atomic<bool> m_schedulerCreated{false};
    std::atomic<ResourceManager*> m_resourceManager{nullptr};
};

} // namespace

FrameworkEnvironment::~FrameworkEnvironment() = default;

ResourceManager* FrameworkEnvironment::GetResourceManager() { return nullptr; }

boost::executors::generic_executor_ref* FrameworkEnvironment::GetDefaultExecutor() { return nullptr; }

Config& FrameworkEnvironment::GetConfigStore() { return Config::GetInstance(); }

ConfigVarRegistry& FrameworkEnvironment::GetConfigRegistry() { return *ConfigVarRegistry::GetInstance(); }

SaveInterface& FrameworkEnvironment::GetSaveInterface() { return SaveInterface::GetInstance(); }

FrameworkEnvironment& FrameworkEnvironment::GetProcess() {
    static ProcessFrameworkEnvironment environment;
    return environment;
}

} // namespace Vant
