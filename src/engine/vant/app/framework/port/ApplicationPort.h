#pragma once

namespace Vant {

class InputPort;

// What the framework uses of the application object until the window and input layer's application
// classes land: the platform services it starts and the input context. Not owned by the framework;
// it outlives it.
class ApplicationPort {
public:
    ApplicationPort() = default;
    ApplicationPort(const ApplicationPort&) = delete;
    ApplicationPort& operator=(const ApplicationPort&) = delete;
    virtual ~ApplicationPort();

    // Set once the framework exists: from then on the application states update audio, user
    // services, input and lamps, and the main loop no longer does.
    virtual void SetPlatformUpdatedByStates(bool value) = 0;
    // Starts the platform runtime and the user services.
    virtual void InitPlatformRuntime() = 0;
    // Null when the application has no input context.
    virtual InputPort* GetInputContext() = 0;
};

} // namespace Vant
