#pragma once

#include "engine/vant/app/framework/port/GraphicsScenePort.h"

namespace Vant {

// A scene that never has a frame; its GUI slot is 0.
class NullGraphicsScenePort final : public GraphicsScenePort {
public:
    bool HasFrame() const override;
    void Stop() override;
    void SetInterpolationDelay(float seconds) override;
    std::uint32_t GetGuiSlot() const override;
};

} // namespace Vant
