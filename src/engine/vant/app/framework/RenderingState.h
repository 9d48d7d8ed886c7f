#pragma once

#include <atomic>
#include <cstdint>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class Framework;
class GraphicsScenePort;
class GamepadCursorGui;
class GuiInterpolator;
class GuiScene;
class GuiStateHostMultithreaded;
class GuiStateHostSinglethread;
class PopupManager;
class RenderWindowPort;
class RenderingStateCmd;
class StateLoopClock;

// The framework's object of the render thread "RenderingThread", which draws the frames of the
// application state that holds rendering access. Other threads reach the render thread only by
// posting commands and through framework events the state subscribed to; each loop iteration runs
// the queued calls, then the commands, applies a pending window-mode change and, when there is
// something to draw, takes the graphics scene's frame, runs the active compositor graph and keeps
// to the frame-rate limit. As an application state its own thread idles.
class RenderingState : public BaseFrameworkState {
public:
    // Window modes of PostWindowMode.
    static constexpr std::int32_t kWindowed = 0;
    static constexpr std::int32_t kFullScreen = 1;
    static constexpr std::int32_t kBorderlessFullScreen = 2;

    struct VideoModeRequest {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        bool fullScreen = false;
        bool borderless = false;
    };

    // Starts the render thread (std::system_error when it cannot) and registers the state for
    // rendering access. The framework, whose ports the thread uses, outlives the state; without one
    // nothing is ever drawn. The clock paces the loop; null is the process's steady clock.
    explicit RenderingState(Framework* framework, StateLoopClock* clock = nullptr);
    // Stops and joins the render thread; commands still queued are destroyed unexecuted.
    ~RenderingState() override;

    VANT_SELF_AWARE_TYPE(RenderingState)

    // The queued calls are the render thread's to run, not the state thread's.
    void Step(float dt) override;

    // Any thread; none of these waits.
    void PostCommand(UniquePtr<RenderingStateCmd> command);
    void PostInitRenderingState(UtfStringView compositorName, SharedPtr<GraphicsScenePort> scene, bool reset);
    // Asks for a window mode (kWindowed, kFullScreen, kBorderlessFullScreen) of a size; while an
    // earlier change is still pending its size wins.
    void PostWindowMode(std::int32_t mode, std::uint32_t width, std::uint32_t height);
    // Asks for a window size, keeping the pending or current full-screen and borderless flags.
    void PostResize(std::uint32_t width, std::uint32_t height);

    // Window focus, suspend and resume, as the framework passes them on: the state changes at once,
    // the window's own hook runs on the render thread.
    void OnFocusGain();
    void OnFocusLost();
    void OnSuspendEvent();
    void OnResumeEvent();

    // Console "r_init_compositor": rebuilds the active compositor graph from its description.
    void RunInitCompositorCommand(const Vector<UtfString>& tokens);
    // Console "r_show_gui_stats": logs the GUI render buffers' usage.
    void RunGuiStatsCommand(const Vector<UtfString>& tokens);

    bool IsInitialized() const;
    bool IsGuiInitialized() const;
    // Made by InitGui, null before. The application states publish their GUI into the
    // multithreaded host; the popups and the render thread use the single-thread one.
    GuiStateHostMultithreaded* GetGuiStateHost() const;
    GuiStateHostSinglethread* GetGuiSingleThreadHost() const;
    PopupManager* GetPopupManager() const;
    // The state's own GUI scene, sized to the window by InitGui; it holds the drawn cursor.
    GuiScene& GetGuiScene() const;
    // Made by InitGui, null before; the interpolator only with render buffers.
    GamepadCursorGui* GetSoftwareCursor() const;
    GuiInterpolator* GetGuiInterpolator() const;

    // Render thread, from the state's pending calls: the GUI, the pad's pointer, the overlays'
    // input and the popups follow the input device in use.
    void OnControllerDeviceChangedEvent(ControllerDeviceChangedEvent& event);
    bool HasFocus() const;
    bool IsSuspended() const { return m_suspended.load(); }
    // False once the render loop has ended.
    bool IsRenderThreadRunning() const { return !m_loopEnded.load(); }
    Framework* GetFramework() const { return m_framework; }

    // Render thread only, or while it is known to be parked.
    void InitRenderingState(StringHash nameHash, SharedPtr<GraphicsScenePort> scene, bool reset, bool rebuildSettings);
    virtual void InitGui();
    virtual void ChangeCompositor(StringHash nameHash, bool forceRecreate);
    virtual void UpdateCompositor(float dt);
    // Gives the state's rendering access back, shows the last frame once more and sets `done`.
    void ReleaseRenderingAccess(std::atomic<bool>* done, BaseFrameworkState* state);
    bool HasDeferredResize() const;
    const VideoModeRequest& GetPendingVideoMode() const;
    // The active graph's compositor name; empty without one.
    StringHash GetActiveCompositorName() const;
    // Seconds, each lap averaged with the one before (a lap counts as 0.0666 s at most).
    float GetSmoothedLoopTime() const;

private:
    struct Impl;

    void RenderThread();
    void ExecuteCommands();
    void ApplyDeferredResize();
    bool ShouldDraw() const;
    void LimitFrameRate(std::int64_t iterationStart);
    void ApplyWindowModeCommand(std::int32_t mode, std::uint32_t width, std::uint32_t height);
    void ApplyResizeCommand(std::uint32_t width, std::uint32_t height);
    void PostWindowHook(void (RenderWindowPort::*hook)());
    // The change callbacks of the render settings, for a compositor and scene.
    void RegisterSettingsCallbacks(StringHash nameHash, const SharedPtr<GraphicsScenePort>& scene);
    RenderWindowPort* GetWindow() const;

    Framework* m_framework;
    UniquePtr<Impl> m_impl;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_suspended{false};
    std::atomic<bool> m_loopEnded{false};
    std::atomic<std::uint8_t> m_flags;
};

} // namespace Vant
