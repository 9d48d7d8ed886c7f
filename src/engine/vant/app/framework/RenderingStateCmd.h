#pragma once

#include <functional>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class GraphicsScenePort;
class RenderingState;

// A request that the render thread carries out on the rendering state: pushed from any thread
// into the rendering state's queue, executed there in push order and then destroyed.
class RenderingStateCmd {
public:
    explicit RenderingStateCmd(RenderingState* target) : m_target(target) {}
    RenderingStateCmd(const RenderingStateCmd&) = delete;
    RenderingStateCmd& operator=(const RenderingStateCmd&) = delete;
    virtual ~RenderingStateCmd();

    virtual void Execute() = 0;

protected:
    RenderingState* m_target;
};

// Runs a function on the render thread. An empty function throws std::bad_function_call there.
class RenderingStateGenericCmd : public RenderingStateCmd {
public:
    RenderingStateGenericCmd(RenderingState* target, std::function<void(RenderingState&)> function);
    ~RenderingStateGenericCmd() override;

    void Execute() override;

private:
    std::function<void(RenderingState&)> m_function;
};

// Sets up rendering for a compositor name and a graphics scene, rebuilding the settings callbacks.
class InitRenderingStateCmd : public RenderingStateCmd {
public:
    InitRenderingStateCmd(RenderingState* target, UtfStringView compositorName, SharedPtr<GraphicsScenePort> scene,
                          bool reset);
    ~InitRenderingStateCmd() override;

    void Execute() override;

private:
    UtfString m_compositorName;
    SharedPtr<GraphicsScenePort> m_scene;
    bool m_reset;
};

// Builds the rendering state's GUI side.
class InitGuiCmd : public RenderingStateCmd {
public:
    explicit InitGuiCmd(RenderingState* target) : RenderingStateCmd(target) {}
    ~InitGuiCmd() override;

    void Execute() override;
};

} // namespace Vant
