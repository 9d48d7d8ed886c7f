#include "engine/vant/app/framework/port/NullCompositorPort.h"

#include "engine/vant/app/framework/port/CompositorGraphPort.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {
namespace {

class NullCompositorGraph final : public CompositorGraphPort {
public:
    void Update(float) override {}
};

} // namespace

void NullCompositorPort::DeleteDescriptionDatabase() {}

SharedPtr<CompositorGraphPort> NullCompositorPort::CreateGraph(UtfStringView, std::uint32_t, std::uint32_t) {
    return MakeShared<NullCompositorGraph>(GetAllocatorCore());
}

} // namespace Vant
