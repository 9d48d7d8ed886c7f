#pragma once

#include "engine/vant/app/framework/port/CompositorPort.h"

namespace Vant {

// No description database to delete.
class NullCompositorPort final : public CompositorPort {
public:
    void DeleteDescriptionDatabase() override;
};

} // namespace Vant
