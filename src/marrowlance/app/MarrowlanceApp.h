#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vuz/vant/application/HeadlessApplication.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/save/ControllerId.h"

namespace Vant {
class ApplicationAbstractPort;
class Framework;
class FrameworkEnvironment;
class ProfilerCollectPlugin;
} // namespace Vant

namespace Marrowlance {

class ControllerServices;
class ControllerState;

// The game's application: the platform application with the framework whose first state is the
// game's controller state. Each tick updates the framework and then sleeps 16 ms; SIGINT and
// SIGTERM ask it to quit, so that an unattended run ends cleanly.
class MarrowlanceApp : public Vant::HeadlessApplication {
public:
    static constexpr const char* kName = "Marrowlance";
    static constexpr const char* kRevision = "21974";
    static constexpr const char* kBuildNumber = "350";

    // The application's name and its version "SVN_<revision>.TC_<build>".
    static Vant::ApplicationInfo MakeApplicationInfo();

    // Without an environment the framework uses the process's services; it outlives the application.
    explicit MarrowlanceApp(const Vant::ApplicationInfo& info, bool installCrashHandler = true,
                            Vant::FrameworkEnvironment* environment = nullptr);
    ~MarrowlanceApp() override;

    void CreateFramework() override;
    void DestroyFramework() override;
    void Tick(float dt) override;
    std::int32_t Run() override;

    void OnFocusLost();
    void OnFocusGained();
    void Suspend();
    void Resume();
    // Change 0 connected, 1 disconnected; other values are ignored.
    void OnControllerConnectionChanged(const Vant::ControllerId& controller, std::int32_t change);

    // Null outside the main loop.
    Vant::Framework* GetFramework() const { return m_framework.get(); }
    ControllerState* GetControllerState() const { return m_controller.get(); }
    // The crash reporter's comment as the last change of `autosend_crash_comment` left it.
    const Vant::UtfString& GetCrashComment() const { return m_crashComment; }

    // The crash reporter's extra arguments, one element each: project, build and application, then,
    // for a comment that is not empty, the comment (whatever it holds) and "/autosend". False, with
    // nothing added, for the build "0", which has no reporter.
    static bool BuildCrashReporterArguments(const char* build, const Vant::UtfString& comment,
                                            std::vector<std::string>& arguments);

    // The collecting profiler plug-in of the application; one per process, as the profiler keeps
    // its plug-ins for the process's life.
    static Vant::ProfilerCollectPlugin& GetProfilerCollectPlugin();

private:
    void OnCrashCommentChanged(const Vant::UtfString& comment);

    Vant::FrameworkEnvironment* m_environment;
    Vant::UniquePtr<Vant::ApplicationAbstractPort> m_port;
    Vant::UniquePtr<ControllerServices> m_services;
    Vant::UniquePtr<Vant::Framework> m_framework;
    Vant::SharedPtr<ControllerState> m_controller;
    std::uint32_t m_crashCommentCallbackId = 0;
    Vant::UtfString m_crashComment;
};

// The process is suspended: the framework tells its rendering state, then the states hear a
// `SuspendEvent`. Resuming is the same with `ResumeEvent`.
void SuspendGame(Vant::Framework& framework);
void ResumeGame(Vant::Framework& framework);

// After a controller was connected: hands the sign-in service the local user "pc_user" with every
// connected device, then copies the user that holds the first of them (the empty user when none
// does, or no device is connected) into the current profile's user record.
void AssignControllersToLocalUser(ControllerServices& services);

// "ControllerId( <kind>, <id> )" with the kind's name ("KEYBOARD", "PAD", "MOUSE", "MULTITOUCH",
// "INVALID").
Vant::UtfString FormatControllerId(const Vant::ControllerId& controller);

} // namespace Marrowlance
