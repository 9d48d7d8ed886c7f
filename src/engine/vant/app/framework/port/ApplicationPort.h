#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class InputContext;
class InputPort;
struct VideoMode;

// What the framework uses of the application object until the window and input layer's application
// classes land: the platform services it starts, the folder and arguments the configuration comes
// from, the render system and window it asks for, and the input context. Not owned by the
// framework; it outlives it.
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
    // The context that queues key and button events to its listeners; null when there is none.
    virtual InputContext* GetInputListenerContext();
    // The folder the configuration files and the data locations are found from.
    virtual UtfString GetBaseFolder() = 0;
    // The command-line tokens.
    virtual const Vector<UtfString>& GetArguments() = 0;
    // "dx12" selects Direct3D 12, anything else Direct3D 11; index -1 with an empty name is the
    // default adapter.
    virtual void CreateRenderSystem(UtfStringView renderSystem, UtfStringView adapterName,
                                    std::int32_t adapterIndex) = 0;
    virtual void CreateRenderWindow(const VideoMode& mode, UtfStringView displayName) = 0;
};

} // namespace Vant
