#include "vuz/vant/application/ApplicationAbstract.h"

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/vfs/Vfs.h"

namespace Vant {
namespace {

std::atomic<ApplicationAbstract*> g_applicationInstance{nullptr};

} // namespace

ApplicationAbstract::ApplicationAbstract(const ApplicationInfo& info) : m_info(info) {
    g_applicationInstance.store(this);
    m_startTimer.Start();
    m_vfs = MakeUnique<Vfs>(GetAllocatorCore());
}

ApplicationAbstract::~ApplicationAbstract() {
    Log("Destroying application", "vuz/vant/application/ApplicationAbstract:60");
    ApplicationAbstract* self = this;
    g_applicationInstance.compare_exchange_strong(self, nullptr);
    m_vfs.reset();
}

std::int32_t ApplicationAbstract::Init(const Vector<UtfString>&) { return 0; }

void ApplicationAbstract::CreateRenderSystem(UtfStringView, UtfStringView, std::int32_t) {}

void ApplicationAbstract::CreateRenderWindow(const VideoMode&, UtfStringView) {}

void ApplicationAbstract::InitPlatformRuntime() {}

void ApplicationAbstract::RequestQuit(std::int32_t) { m_quitRequested.exchange(1); }

void ApplicationAbstract::CreateFramework() {}

void ApplicationAbstract::DestroyFramework() {}

void ApplicationAbstract::OnVideoModeChanged() {}

void ApplicationAbstract::Tick(float) {}

std::int32_t ApplicationAbstract::Run() { return 0; }

UtfString ApplicationAbstract::GetBaseFolder() const {
    static const UtfString folder = [] {
        UtfString text(".");
        PathUtils::ToNativeSeparators(text);
        return text;
    }();
    return folder;
}

// The audio back end, the user services, the input context and the lamps join here as they arrive.
void ApplicationAbstract::UpdatePlatform(float, bool) { std::lock_guard<std::mutex> guard(m_platformLock); }

void ApplicationAbstract::StartUp() { CreateFramework(); }

void ApplicationAbstract::ShutDown() { DestroyFramework(); }

void ApplicationAbstract::SetVideoMode(const VideoMode& mode) {
    m_videoMode = mode;
    OnVideoModeChanged();
}

ApplicationAbstract* ApplicationAbstract::GetInstance() { return g_applicationInstance.load(); }

void ApplicationAbstract::SetInstance(ApplicationAbstract* application) { g_applicationInstance.store(application); }

std::int32_t ApplicationMain(const Vector<UtfString>& arguments, ApplicationAbstract& application) {
    if (application.Init(arguments) == 0)
        return 0;
    return application.Run();
}

} // namespace Vant
