#include "vuz/vant/application/HeadlessApplication.h"

#include <climits>
#include <unistd.h>

#include "vuz/vant/application/win32/CrashHandlerWin32.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/PathUtils.h"

namespace Vant {
namespace {

constexpr const char* kHeadlessLocation = "vuz/vant/application/HeadlessApplication";

} // namespace

HeadlessApplication::HeadlessApplication(const ApplicationInfo& info, bool installCrashHandler)
    : ApplicationAbstract(info), m_installCrashHandler(installCrashHandler) {}

HeadlessApplication::~HeadlessApplication() {
    if (m_crashHandlerInstalled)
        CrashHandlerWin32::Remove();
}

std::int32_t HeadlessApplication::Init(const Vector<UtfString>& arguments) {
    m_arguments = arguments;
    if (m_installCrashHandler && !CrashHandlerWin32::IsInstalled()) {
        CrashHandlerWin32::Install();
        m_crashHandlerInstalled = true;
    }
    return 1;
}

void HeadlessApplication::CreateRenderSystem(UtfStringView renderSystem, UtfStringView adapterName,
                                             std::int32_t adapterIndex) {
    m_hasRenderSystem = true;
    m_renderSystem = UtfString(renderSystem);
    m_adapterName = UtfString(adapterName);
    m_adapterIndex = adapterIndex;
    const UtfString line =
        UtfString::Format("Headless render system `%s`, adapter %d `%s`", m_renderSystem, adapterIndex, m_adapterName);
    Log(line.c_str(), kHeadlessLocation);
}

void HeadlessApplication::CreateRenderWindow(const VideoMode& mode, UtfStringView displayName) {
    m_hasRenderWindow = true;
    m_displayName = UtfString(displayName);
    const UtfString line =
        UtfString::Format("Headless window %ux%u, full screen %u, borderless %u, on `%s`", mode.width, mode.height,
                          unsigned(mode.fullScreen), unsigned(mode.borderless), m_displayName);
    Log(line.c_str(), kHeadlessLocation);
    SetVideoMode(mode);
}

std::int32_t HeadlessApplication::Run() {
    StartUp();
    Stopwatch timer;
    timer.Start();
    while (!IsQuitRequested()) {
        const float dt = timer.Lap();
        if (!IsPlatformUpdatedByStates())
            UpdatePlatform(dt, true);
        Tick(dt);
    }
    ShutDown();
    return 1;
}

UtfString HeadlessApplication::GetBaseFolder() const {
    static const UtfString folder = [] {
        char buffer[PATH_MAX];
        if (!getcwd(buffer, sizeof(buffer)))
            Abort("getcwd( buf, bufSize ) != NULL", kHeadlessLocation);
        UtfString text(buffer);
        UtfString parent("../");
        PathUtils::ToNativeSeparators(parent);
        PathUtils::Combine(text, parent);
        return text;
    }();
    return folder;
}

} // namespace Vant
