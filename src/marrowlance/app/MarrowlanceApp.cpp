#include "marrowlance/app/MarrowlanceApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/port/ApplicationAbstractPort.h"
#include "engine/vant/app/framework/port/FrameworkPorts.h"
#include "engine/vant/app/framework/port/HeadlessRenderBackendPort.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/ControllerState.h"
#include "marrowlance/app/GameControllerServices.h"
#include "marrowlance/app/GameplayConfigVariables.h"
#include "vuz/vant/application/win32/CrashHandlerWin32.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerCollectPlugin.h"
#include "vuz/vant/event/EventBus.h"

namespace Marrowlance {

namespace {

constexpr const char* kAppLocation = "marrowlance/app/MarrowlanceApp";
constexpr const char* kCrashReporterProgram = "CrashReporter.exe";
constexpr const char* kCrashReporterProject = "Windows_Executable_OPTIMIZED_Stable";

// Set by the signal handler, read by the main loop: the only thing a handler may safely do.
volatile std::sig_atomic_t g_marrowlanceQuitSignal = 0;

extern "C" void OnMarrowlanceQuitSignal(int) { g_marrowlanceQuitSignal = 1; }

// The quit signals lead to a normal end of the main loop while it runs, and to the previous
// handling before and after.
class QuitSignalScope {
public:
    QuitSignalScope() {
        g_marrowlanceQuitSignal = 0;
        struct sigaction action {};
        action.sa_handler = &OnMarrowlanceQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_previousInt);
        sigaction(SIGTERM, &action, &m_previousTerm);
    }
    ~QuitSignalScope() {
        sigaction(SIGINT, &m_previousInt, nullptr);
        sigaction(SIGTERM, &m_previousTerm, nullptr);
    }
    QuitSignalScope(const QuitSignalScope&) = delete;
    QuitSignalScope& operator=(const QuitSignalScope&) = delete;

private:
    struct sigaction m_previousInt {};
    struct sigaction m_previousTerm {};
};

bool g_collectPluginAdded = false;

} // namespace

Vant::UtfString FormatControllerId(const Vant::ControllerId& controller) {
    static const char* const kKinds[] = {"KEYBOARD", "PAD", "MOUSE", "MULTITOUCH", "INVALID"};
    const auto kind = static_cast<std::size_t>(controller.m_type);
    const char* name = kind < std::size(kKinds) ? kKinds[kind] : "INVALID";
    return Vant::UtfString::Format("ControllerId( %s, %llu )", name, static_cast<unsigned long long>(controller.m_id));
}

void AssignControllersToLocalUser(ControllerServices& services) {
    // The local user owns every connected device.
    SignInUserEntry local;
    local.name = "pc_user";
    local.controllers = services.GetInputControllerIds();
    local.value1 = 1;
    local.value2 = 0x200000;
    local.flags = 1;
    services.UpdateSignInUser(local);

    SignInUserEntry paired;
    if (!local.controllers.empty()) {
        for (SignInUserEntry& user : services.GetSignInUsers()) {
            if (std::find(user.controllers.begin(), user.controllers.end(), local.controllers.front()) !=
                user.controllers.end()) {
                paired = std::move(user);
                break;
            }
        }
    }
    services.SetCurrentUser(paired);
}

Vant::ApplicationInfo MarrowlanceApp::MakeApplicationInfo() {
    return Vant::ApplicationInfo(kName, Vant::UtfString::Format("SVN_%s.TC_%s", kRevision, kBuildNumber), 0);
}

MarrowlanceApp::MarrowlanceApp(const Vant::ApplicationInfo& info, bool installCrashHandler,
                               Vant::FrameworkEnvironment* environment)
    : Vant::HeadlessApplication(info, installCrashHandler), m_environment(environment) {
    // Registered now, before the configuration is read.
    GameplayConfigVariables& variables = GetGameplayConfigVariables();
    GetProfilerCollectPlugin();
    OnCrashCommentChanged(variables.autosendCrashComment.Get());
    m_crashCommentCallbackId = variables.autosendCrashComment.RegisterCallback(
        [this](const Vant::UtfString& comment) { OnCrashCommentChanged(comment); });
}

MarrowlanceApp::~MarrowlanceApp() {
    DestroyFramework();
    if (m_crashCommentCallbackId != 0)
        GetGameplayConfigVariables().autosendCrashComment.UnregisterCallback(m_crashCommentCallbackId);
}

Vant::ProfilerCollectPlugin& MarrowlanceApp::GetProfilerCollectPlugin() {
    // Never destroyed: threads may still profile while the process ends.
    static Vant::ProfilerCollectPlugin* plugin = new Vant::ProfilerCollectPlugin();
    return *plugin;
}

bool MarrowlanceApp::BuildCrashReporterArguments(const char* build, const Vant::UtfString& comment,
                                                 std::vector<std::string>& arguments) {
    if (!build || std::strcmp(build, "0") == 0)
        return false;
    arguments.push_back(std::string("/project=") + kCrashReporterProject);
    arguments.push_back(std::string("/build=") + build);
    arguments.push_back(std::string("/application=") + kName);
    if (!comment.empty()) {
        // One argument, as it stands: its quotes or blanks never start another argument.
        arguments.push_back(std::string("/comment=") + comment.c_str());
        arguments.push_back("/autosend");
    }
    return true;
}

void MarrowlanceApp::OnCrashCommentChanged(const Vant::UtfString& comment) {
    m_crashComment = comment;
    std::vector<std::string> arguments;
    if (BuildCrashReporterArguments(kBuildNumber, comment, arguments))
        Vant::CrashHandlerWin32::SetReporterArgv(kCrashReporterProgram, arguments);
}

void MarrowlanceApp::CreateFramework() {
    Vant::AllocatorCore* core = Vant::GetAllocatorCore();
    DestroyFramework();
    m_port = Vant::MakeUnique<Vant::ApplicationAbstractPort>(core, *this);
    m_framework = Vant::MakeUnique<Vant::Framework>(core, GetVfs(), m_port.get(), Vant::SharedPtr<Vant::AppState>(),
                                                    m_environment);
    Vant::FrameworkPorts ports;
    ports.renderBackend = Vant::MakeUnique<Vant::HeadlessRenderBackendPort>(core);
    m_framework->SetPorts(std::move(ports));
    m_framework->SetControllerWatch(true);
    m_services = Vant::MakeUnique<GameControllerServices>(core, *m_framework, *GetVfs(), GetBaseFolder());
    m_controller = Vant::MakeShared<ControllerState>(core, *m_services);
    m_framework->Init(m_controller);
    if (GetGameplayConfigVariables().enableCollectProfiler.Get() && !g_collectPluginAdded) {
        g_collectPluginAdded = true;
        Vant::Profiler::AddPlugin(&GetProfilerCollectPlugin());
    }
}

void MarrowlanceApp::DestroyFramework() {
    if (m_crashCommentCallbackId != 0) {
        GetGameplayConfigVariables().autosendCrashComment.UnregisterCallback(m_crashCommentCallbackId);
        m_crashCommentCallbackId = 0;
    }
    if (m_framework) {
        m_framework->Shutdown();
        m_framework.reset();
    }
    m_controller.reset();
    m_services.reset();
    m_port.reset();
}

void MarrowlanceApp::Tick(float dt) {
    if (g_marrowlanceQuitSignal != 0 && !IsQuitRequested()) {
        Vant::Log("Quit requested by a signal", kAppLocation, true);
        RequestQuit(0);
    }
    if (m_framework)
        m_framework->Update(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

std::int32_t MarrowlanceApp::Run() {
    const QuitSignalScope signals;
    return Vant::HeadlessApplication::Run();
}

void MarrowlanceApp::OnFocusLost() {
    if (m_framework)
        m_framework->OnFocusChanged(false);
}

void MarrowlanceApp::OnFocusGained() {
    if (m_framework)
        m_framework->OnFocusChanged(true);
}

void SuspendGame(Vant::Framework& framework) {
    framework.OnSuspend();
    const SuspendEvent event;
    framework.GetMsm().GetEventBus().Post<SuspendEvent>({}, &event, 1);
}

void ResumeGame(Vant::Framework& framework) {
    framework.OnResume();
    const ResumeEvent event;
    framework.GetMsm().GetEventBus().Post<ResumeEvent>({}, &event, 1);
}

void MarrowlanceApp::Suspend() {
    if (m_framework)
        SuspendGame(*m_framework);
}

void MarrowlanceApp::Resume() {
    if (m_framework)
        ResumeGame(*m_framework);
}

void MarrowlanceApp::OnControllerConnectionChanged(const Vant::ControllerId& controller, std::int32_t change) {
    if (change == 0) {
        Vant::Log(("Connected " + FormatControllerId(controller)).c_str(), kAppLocation);
        if (!m_services)
            return;
        AssignControllersToLocalUser(*m_services);
    } else if (change == 1) {
        Vant::Log(("Disconnected " + FormatControllerId(controller)).c_str(), kAppLocation);
    }
}

} // namespace Marrowlance
