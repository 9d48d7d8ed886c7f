#include "engine/vant/app/framework/port/ApplicationAbstractPort.h"

#include "engine/vant/app/input/HeadlessInputContext.h"
#include "vuz/vant/application/ApplicationAbstract.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {

ApplicationAbstractPort::ApplicationAbstractPort(ApplicationAbstract& application)
    : m_application(application), m_input(MakeUnique<HeadlessInputContext>(GetAllocatorCore())) {}

ApplicationAbstractPort::~ApplicationAbstractPort() = default;

void ApplicationAbstractPort::SetPlatformUpdatedByStates(bool value) {
    m_application.SetPlatformUpdatedByStates(value);
}

void ApplicationAbstractPort::InitPlatformRuntime() { m_application.InitPlatformRuntime(); }

InputPort* ApplicationAbstractPort::GetInputContext() { return m_input.get(); }

InputContext* ApplicationAbstractPort::GetInputListenerContext() { return m_input.get(); }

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
