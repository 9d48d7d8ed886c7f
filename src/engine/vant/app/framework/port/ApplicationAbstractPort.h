#pragma once

#include "engine/vant/app/framework/port/ApplicationPort.h"
#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

class ApplicationAbstract;
class HeadlessInputContext;

// The framework's view of an application object: every call goes to the application, which outlives
// this view. The application has no input devices of its own, so the view holds the headless input
// context: it lives as long as the view, which the application takes down after the framework.
class ApplicationAbstractPort final : public ApplicationPort {
public:
    explicit ApplicationAbstractPort(ApplicationAbstract& application);
    ~ApplicationAbstractPort() override;

    void SetPlatformUpdatedByStates(bool value) override;
    void InitPlatformRuntime() override;
    InputPort* GetInputContext() override;
    InputContext* GetInputListenerContext() override;
    UtfString GetBaseFolder() override;
    const Vector<UtfString>& GetArguments() override;
    void CreateRenderSystem(UtfStringView renderSystem, UtfStringView adapterName, std::int32_t adapterIndex) override;
    void CreateRenderWindow(const VideoMode& mode, UtfStringView displayName) override;

    // The input context itself, for those that feed it.
    HeadlessInputContext& GetHeadlessInput() { return *m_input; }

private:
    ApplicationAbstract& m_application;
    UniquePtr<HeadlessInputContext> m_input;
};

} // namespace Vant
