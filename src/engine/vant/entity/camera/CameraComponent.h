#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// What a graphics frame reads of a camera entity when it synchronises its cameras.
struct CameraComponent {
    static constexpr std::uint8_t kSceneInfoFlag = 1u << 3;

    UtfString name;
    std::int32_t cameraId = 0;
    std::uint8_t flags = 0;
};

} // namespace Vant
