#include "engine/vant/app/framework/RenderingStateCmd.h"

#include <utility>

#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "vuz/vant/base/StringHash.h"

namespace Vant {

RenderingStateCmd::~RenderingStateCmd() = default;

RenderingStateGenericCmd::RenderingStateGenericCmd(RenderingState* target,
                                                   std::function<void(RenderingState&)> function)
    : RenderingStateCmd(target), m_function(std::move(function)) {}

RenderingStateGenericCmd::~RenderingStateGenericCmd() = default;

void RenderingStateGenericCmd::Execute() { m_function(*m_target); }

InitRenderingStateCmd::InitRenderingStateCmd(RenderingState* target, UtfStringView compositorName,
                                             SharedPtr<GraphicsScenePort> scene, bool reset)
    : RenderingStateCmd(target), m_compositorName(compositorName), m_scene(std::move(scene)), m_reset(reset) {}

InitRenderingStateCmd::~InitRenderingStateCmd() = default;

void InitRenderingStateCmd::Execute() {
    // Built from the text, so the compositor's name can be found again from its hash.
    m_target->InitRenderingState(StringHash(m_compositorName), m_scene, m_reset, true);
}

InitGuiCmd::~InitGuiCmd() = default;

void InitGuiCmd::Execute() { m_target->InitGui(); }

} // namespace Vant
