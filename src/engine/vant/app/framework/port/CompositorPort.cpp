#include "engine/vant/app/framework/port/CompositorPort.h"

#include "engine/vant/app/framework/port/CompositorGraphPort.h"

namespace Vant {

CompositorPort::~CompositorPort() = default;

void CompositorPort::CreateDescriptionDatabase(Vfs&) {}

SharedPtr<CompositorGraphPort> CompositorPort::CreateGraph(UtfStringView, std::uint32_t, std::uint32_t) {
    return SharedPtr<CompositorGraphPort>();
}

} // namespace Vant
