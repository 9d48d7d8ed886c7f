#include "engine/vant/app/framework/port/ApplicationAbstractPort.h"

#include "vuz/vant/application/ApplicationAbstract.h"

namespace Vant {

ApplicationAbstractPort::ApplicationAbstractPort(ApplicationAbstract& application) : m_application(application) {}

ApplicationAbstractPort::~ApplicationAbstractPort() = default;

void ApplicationAbstractPort::SetPlatformUpdatedByStates(bool value) {
    m_application.SetPlatformUpdatedByStates(value);
}

void ApplicationAbstractPort::InitPlatformRuntime() { m_application.InitPlatformRuntime(); }

InputPort* ApplicationAbstractPort::GetInputContext() { return nullptr; }

UtfString ApplicationAbstractPort::GetBaseFolder() { return m_application.GetBaseFolder(); }

const Vector<UtfString>& ApplicationAbstractPort::GetArguments() { return m_application.GetArguments(); }

void ApplicationAbstractPort::CreateRenderSystem(UtfStringView renderSystem, UtfStringView adapterName,
                                                 std::int32_t adapterIndex) {
    m_application.CreateRenderSystem(renderSystem, adapterName, adapterIndex);
}

void ApplicationAbstractPort::CreateRenderWindow(const VideoMode& mode, UtfStringView displayName) {
    m_application.CreateRenderWindow(mode, displayName);
}

} // namespace Vant
