#pragma once

#include "vuz/vant/application/HeadlessApplication.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

class AppState;
class ApplicationAbstractPort;
class Framework;
class FrameworkEnvironment;
class HarnessInput;
class ProfilerCollectPlugin;

// The application that the library runs until the game's own exists, and after that in continuous
// integration: the headless application with the framework over the headless render back end. Its
// first state is chosen by `headless_harness` once the configuration is read ("boot", "console",
// "resources" or "benchmark"; any other value is reported and "boot" runs). Each tick updates the
// framework and then sleeps 16 ms.
class HarnessApplication : public HeadlessApplication {
public:
    // Without an input the harness reads the standard input; without an environment the framework
    // uses the process's services. Both outlive the application.
    explicit HarnessApplication(const ApplicationInfo& info, bool installCrashHandler = true,
                                HarnessInput* input = nullptr, FrameworkEnvironment* environment = nullptr);
    ~HarnessApplication() override;

    void CreateFramework() override;
    void DestroyFramework() override;
    void Tick(float dt) override;

    // Null outside the main loop.
    Framework* GetFramework() const { return m_framework.get(); }

    // The application's collecting profiler plug-in, added to the profiler on first use. The
    // profiler keeps its plug-ins for the process's life, so there is one per process.
    static ProfilerCollectPlugin& GetProfilerCollectPlugin();

private:
    SharedPtr<AppState> MakeFirstState();

    UniquePtr<HarnessInput> m_ownInput;
    HarnessInput* m_input;
    FrameworkEnvironment* m_environment;
    UniquePtr<ApplicationAbstractPort> m_port;
    UniquePtr<Framework> m_framework;
};

} // namespace Vant
