#pragma once

#include "vuz/vant/application/ApplicationAbstract.h"

namespace Vant {

// The platform application of a run without a window, a render device or input devices, as
// continuous integration and tests run the game: the main loop of the platform application without
// a message queue, the base folder of a program that is not installed as a package, and render
// system and window creation that only record what was asked (the headless render back end stands
// in for the device). Init installs the crash handler unless told not to (tests); the destructor
// removes a handler this application installed.
class HeadlessApplication : public ApplicationAbstract {
public:
    explicit HeadlessApplication(const ApplicationInfo& info, bool installCrashHandler = true);
    ~HeadlessApplication() override;

    // Keeps the arguments, installs the crash handler; always 1.
    std::int32_t Init(const Vector<UtfString>& arguments) override;
    void CreateRenderSystem(UtfStringView renderSystem, UtfStringView adapterName, std::int32_t adapterIndex) override;
    // Records the display and takes the mode as the current one.
    void CreateRenderWindow(const VideoMode& mode, UtfStringView displayName) override;
    // StartUp; then, until quit is requested, the platform update (while the states do not do it)
    // and Tick with the seconds since the previous pass; then ShutDown. Returns 1.
    std::int32_t Run() override;
    // The parent of the working directory: the working directory followed by "/../", fixed by the
    // first call for the rest of the process.
    UtfString GetBaseFolder() const override;

    bool HasRenderSystem() const { return m_hasRenderSystem; }
    const UtfString& GetRenderSystemName() const { return m_renderSystem; }
    const UtfString& GetAdapterName() const { return m_adapterName; }
    std::int32_t GetAdapterIndex() const { return m_adapterIndex; }
    bool HasRenderWindow() const { return m_hasRenderWindow; }
    const UtfString& GetDisplayName() const { return m_displayName; }

private:
    bool m_installCrashHandler;
    bool m_crashHandlerInstalled = false;
    bool m_hasRenderSystem = false;
    bool m_hasRenderWindow = false;
    UtfString m_renderSystem;
    UtfString m_adapterName;
    std::int32_t m_adapterIndex = -1;
    UtfString m_displayName;
};

} // namespace Vant
