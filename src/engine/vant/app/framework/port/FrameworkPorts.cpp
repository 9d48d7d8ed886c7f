#include "engine/vant/app/framework/port/FrameworkPorts.h"

#include "engine/vant/app/framework/port/NullAudioPort.h"
#include "engine/vant/app/framework/port/NullCompositorPort.h"
#include "engine/vant/app/framework/port/NullGuiPort.h"
#include "engine/vant/app/framework/port/NullRenderBackendPort.h"
#include "engine/vant/app/framework/port/NullRenderWindowPort.h"
#include "engine/vant/app/framework/port/PhysicsPort.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {

FrameworkPorts::FrameworkPorts() = default;
FrameworkPorts::FrameworkPorts(FrameworkPorts&&) noexcept = default;
FrameworkPorts& FrameworkPorts::operator=(FrameworkPorts&&) noexcept = default;
FrameworkPorts::~FrameworkPorts() = default;

FrameworkPorts FrameworkPorts::MakeNull() {
    AllocatorCore* core = GetAllocatorCore();
    FrameworkPorts ports;
    ports.renderBackend = MakeUnique<NullRenderBackendPort>(core);
    ports.renderWindow = MakeUnique<NullRenderWindowPort>(core);
    ports.compositor = MakeUnique<NullCompositorPort>(core);
    ports.gui = MakeUnique<NullGuiPort>(core);
    ports.audio = MakeUnique<NullAudioPort>(core);
    ports.physics = MakeUnique<PhysicsPort>(core);
    return ports;
}

} // namespace Vant
