#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "vuz/vant/application/ApplicationInfo.h"
#include "vuz/vant/application/VideoMode.h"
#include "vuz/vant/base/Stopwatch.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class Vfs;

// The root of the running program, independent of the operating system: it owns the virtual file
// system (made, with its thread, by the constructor), holds the command-line arguments and the
// window's video mode, and carries the quit request that ends the main loop. One exists at a time;
// the constructor makes it the global application, the destructor clears that first. The platform
// application derives from it and adds the main loop; the game overrides the framework hooks.
// Everything runs on the main thread but RequestQuit (any thread) and UpdatePlatform (the main loop
// or the application states, one at a time under the platform lock).
class ApplicationAbstract {
public:
    explicit ApplicationAbstract(const ApplicationInfo& info);
    virtual ~ApplicationAbstract();
    ApplicationAbstract(const ApplicationAbstract&) = delete;
    ApplicationAbstract& operator=(const ApplicationAbstract&) = delete;

    // Keeps the arguments and starts the platform services; non-zero on success. The base does
    // neither and fails, so that it never runs.
    virtual std::int32_t Init(const Vector<UtfString>& arguments);
    // "dx12" asks for Direct3D 12, anything else for Direct3D 11; index -1 with an empty name is the
    // default adapter. The base creates nothing.
    virtual void CreateRenderSystem(UtfStringView renderSystem, UtfStringView adapterName, std::int32_t adapterIndex);
    // The main window in the mode, on the named display. The base creates nothing.
    virtual void CreateRenderWindow(const VideoMode& mode, UtfStringView displayName);
    virtual void InitPlatformRuntime();
    // Sets the quit flag; the main loop ends at its next test. The argument is not used.
    virtual void RequestQuit(std::int32_t reason = 0);
    // Builds, and takes down, the framework: the game's.
    virtual void CreateFramework();
    virtual void DestroyFramework();
    virtual void OnVideoModeChanged();
    // One main-loop tick, dt in seconds since the previous one: the game's.
    virtual void Tick(float dt);
    // The main loop; 1 after a normal end. The base has none and returns 0.
    virtual std::int32_t Run();
    // The folder that the configuration and the data start from: "." here.
    virtual UtfString GetBaseFolder() const;
    // Updates the platform services (audio when the flag is set) under the platform lock.
    virtual void UpdatePlatform(float dt, bool audio);
    // Before the loop: CreateFramework. After it: DestroyFramework.
    virtual void StartUp();
    virtual void ShutDown();

    // Stores the mode, then OnVideoModeChanged (also for an unchanged mode).
    void SetVideoMode(const VideoMode& mode);
    const VideoMode& GetVideoMode() const { return m_videoMode; }
    bool IsQuitRequested() const { return m_quitRequested.load() != 0; }
    // Set by the framework: from then on the application states update the platform services, not
    // the main loop.
    void SetPlatformUpdatedByStates(bool value) { m_platformUpdatedByStates = value; }
    bool IsPlatformUpdatedByStates() const { return m_platformUpdatedByStates; }
    const ApplicationInfo& GetInfo() const { return m_info; }
    const Vector<UtfString>& GetArguments() const { return m_arguments; }
    Vfs* GetVfs() const { return m_vfs.get(); }
    // Seconds since construction.
    float GetSecondsSinceStart() const { return m_startTimer.GetSecondsSinceStart(); }

    // The one application; null when none exists.
    static ApplicationAbstract* GetInstance();
    // Makes a host's application the one engine code reads (a plug-in borrows its host's).
    static void SetInstance(ApplicationAbstract* application);

protected:
    std::atomic<std::uint8_t> m_quitRequested{0};
    ApplicationInfo m_info;
    Vector<UtfString> m_arguments;
    std::mutex m_platformLock;
    UniquePtr<Vfs> m_vfs;
    VideoMode m_videoMode;
    bool m_platformUpdatedByStates = false;
    Stopwatch m_startTimer;
};

// Runs an application: Init with the arguments and, when it succeeds, Run. The result is Run's (1
// after a normal end), or 0 when Init failed. The caller destroys the application afterwards. The
// system timer resolution and the COM apartment that Windows sets up around this are not needed
// here.
std::int32_t ApplicationMain(const Vector<UtfString>& arguments, ApplicationAbstract& application);

} // namespace Vant
