#include "engine/vant/app/harness/HarnessApplication.h"

#include <chrono>
#include <thread>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/port/ApplicationAbstractPort.h"
#include "engine/vant/app/framework/port/FrameworkPorts.h"
#include "engine/vant/app/framework/port/HeadlessRenderBackendPort.h"
#include "engine/vant/app/harness/BenchmarkHarnessState.h"
#include "engine/vant/app/harness/BootHarnessState.h"
#include "engine/vant/app/harness/ConsoleHarnessState.h"
#include "engine/vant/app/harness/HarnessConfigVariables.h"
#include "engine/vant/app/harness/ResourcesHarnessState.h"
#include "engine/vant/app/harness/posix/StdinHarnessInput.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerCollectPlugin.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

HarnessApplication::HarnessApplication(const ApplicationInfo& info, bool installCrashHandler, HarnessInput* input,
                                       FrameworkEnvironment* environment)
    : HeadlessApplication(info, installCrashHandler), m_input(input), m_environment(environment) {
    if (!m_input) {
        m_ownInput = MakeUnique<StdinHarnessInput>(GetAllocatorCore());
        m_input = m_ownInput.get();
    }
    // Read with the rest of the configuration.
    GetHeadlessHarnessVariable();
    GetBenchmarkNameVariable();
}

HarnessApplication::~HarnessApplication() { DestroyFramework(); }

void HarnessApplication::CreateFramework() {
    AllocatorCore* core = GetAllocatorCore();
    m_port = MakeUnique<ApplicationAbstractPort>(core, *this);
    m_framework = MakeUnique<Framework>(core, GetVfs(), m_port.get(), SharedPtr<AppState>(), m_environment);
    FrameworkPorts ports;
    ports.renderBackend = MakeUnique<HeadlessRenderBackendPort>(core);
    m_framework->SetPorts(std::move(ports));
    m_framework->SetControllerWatch(true);
    m_framework->Init(SharedPtr<AppState>());
    // Chosen by a setting, so only once the configuration is read; still the last thing Init does.
    m_framework->GetMsm().Push(MakeFirstState());
}

SharedPtr<AppState> HarnessApplication::MakeFirstState() {
    const UtfString& name = GetHeadlessHarnessVariable().Get();
    if (name == "console")
        return MakeShared<ConsoleHarnessState>(GetAllocatorCore(), *Console::GetOrCreateInstance(), *m_input,
                                               [this] { RequestQuit(0); });
    if (name == "resources")
        return MakeShared<ResourcesHarnessState>(
            GetAllocatorCore(), GetVfs(), GetBaseFolder(), [this] { RequestQuit(0); }, m_framework.get());
    if (name == "benchmark")
        return MakeShared<BenchmarkHarnessState>(GetAllocatorCore(), &GetProfilerCollectPlugin(),
                                                 GetBenchmarkNameVariable().Get(), GetBenchmarkLengthVariable().Get(),
                                                 GetBenchmarkDelayVariable().Get(), [this] { RequestQuit(0); });
    if (name != "boot") {
        // A setting is outside input: a wrong name must not stop the run.
        const UtfString line = "[ERROR] headless_harness `" + name +
                               "` names no harness state (benchmark, boot, console, resources); boot runs";
        Log(line.c_str(), "engine/vant/app/harness/HarnessApplication");
    }
    return MakeShared<BootHarnessState>(GetAllocatorCore(), GetVfs(), GetBaseFolder(), *m_input,
                                        [this] { RequestQuit(0); });
}

ProfilerCollectPlugin& HarnessApplication::GetProfilerCollectPlugin() {
    // Never destroyed: threads may still profile while the process ends.
    static ProfilerCollectPlugin* plugin = [] {
        auto* collect = new ProfilerCollectPlugin();
        Profiler::AddPlugin(collect);
        return collect;
    }();
    return *plugin;
}

void HarnessApplication::DestroyFramework() {
    if (m_framework) {
        m_framework->Shutdown();
        m_framework.reset();
    }
    m_port.reset();
}

void HarnessApplication::Tick(float dt) {
    if (m_framework)
        m_framework->Update(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

} // namespace Vant
