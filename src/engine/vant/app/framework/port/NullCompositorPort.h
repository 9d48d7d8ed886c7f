#pragma once

#include "engine/vant/app/framework/port/CompositorPort.h"

namespace Vant {

// No description database to delete; every compositor name builds a graph that draws nothing.
class NullCompositorPort final : public CompositorPort {
public:
    void DeleteDescriptionDatabase() override;
    SharedPtr<CompositorGraphPort> CreateGraph(UtfStringView name, std::uint32_t width, std::uint32_t height) override;
};

} // namespace Vant
