#pragma once

#include "engine/vant/app/msm/AppState.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

class GraphicsScenePort;
class GuiSceneState;
class GuiScenePort;
class RenderingState;
struct ControllerDeviceChangedEvent;

// The base of every concrete application state: a state that may hold rendering access and own a
// GUI scene with the graphics scene that feeds the render thread. Both scenes stay empty for a
// state without GUI.
class BaseFrameworkState : public AppState {
public:
    BaseFrameworkState();
    // Releases the GUI scene, then the graphics scene, then the state.
    ~BaseFrameworkState() override;

    VANT_SELF_AWARE_TYPE(BaseFrameworkState)

    // On the state's thread. Takes rendering access when no other state holds it and runs the
    // access hook; false when there is no rendering state or another state holds access.
    bool AcquireRenderingAccess();
    // On the state's thread. Gives rendering access back through the render thread, waits until it
    // has, then runs the release hook. Nothing happens without access.
    void ReleaseRenderingAccess();
    RenderingState* GetRenderingState() const { return m_renderingState; }

    // On the state's thread, with rendering access held and the rendering state initialised (a
    // programming error otherwise, which ends the process): publishes one frame of the GUI scene
    // into the rendering state's GUI state host, in the slot of the frame the graphics scene is
    // building. Returns the scene state written; null without a GUI scene, without a graphics
    // scene or host, or when no scene state was free.
    GuiSceneState* SyncGui(float dt, GuiScenePort* guiScene, GraphicsScenePort* graphicsScene);

protected:
    // Run each time the state acquires rendering access, on the state's thread. The base subscribes
    // its controller-device handler, which passes the new device kind on to the GUI scene; derived
    // states replace it to set up rendering for themselves.
    virtual void OnRenderingAccessAcquired();
    // Run after the state has given rendering access back.
    virtual void OnRenderingAccessReleased();

    // Set while the state holds rendering access.
    RenderingState* m_renderingState = nullptr;
    SharedPtr<GraphicsScenePort> m_graphicsScene;
    SharedPtr<GuiScenePort> m_guiScene;

private:
    void OnControllerDeviceChanged(ControllerDeviceChangedEvent& event);
};

} // namespace Vant
