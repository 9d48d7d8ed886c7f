#pragma once

#include "engine/vant/app/framework/port/ApplicationPort.h"

namespace Vant {

class ApplicationAbstract;

// The framework's view of an application object: every call goes to the application, which outlives
// this view. There is no input context until the input layer lands.
class ApplicationAbstractPort final : public ApplicationPort {
public:
    explicit ApplicationAbstractPort(ApplicationAbstract& application);
    ~ApplicationAbstractPort() override;

    void SetPlatformUpdatedByStates(bool value) override;
    void InitPlatformRuntime() override;
    InputPort* GetInputContext() override;
    UtfString GetBaseFolder() override;
    const Vector<UtfString>& GetArguments() override;
    void CreateRenderSystem(UtfStringView renderSystem, UtfStringView adapterName, std::int32_t adapterIndex) override;
    void CreateRenderWindow(const VideoMode& mode, UtfStringView displayName) override;

private:
    ApplicationAbstract& m_application;
};

} // namespace Vant
