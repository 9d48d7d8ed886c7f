#pragma once

#include <cstdint>

#include "GloamMain/DeviceOutput.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Set.h"
#include "vuz/vant/compat/Vector.h"

namespace Gloam {

// What a render-system back end knows of one graphics adapter: vendor, names, memory and driver,
// its display outputs, the shader profiles it compiles, counts, limits and capability bits.
// Copied member by member; the back ends keep one per adapter and one for their device.
class RenderSystemCapabilities {
public:
    struct DriverVersion {
        std::int32_t major = 0;
        std::int32_t minor = 0;
        std::int32_t release = 0;
        std::int32_t build = 0;
    };

    RenderSystemCapabilities();
    RenderSystemCapabilities(const RenderSystemCapabilities& other);
    RenderSystemCapabilities& operator=(const RenderSystemCapabilities& other);
    virtual ~RenderSystemCapabilities();

    DriverVersion driverVersion;
    std::uint32_t vendor = 0;
    std::uint16_t worldMatrixCount = 0;
    std::uint16_t textureUnitCount = 0;
    std::uint16_t stencilBufferBitDepth = 0;
    std::uint16_t vertexBlendMatrixCount = 0;
    // Word 2 holds the Direct3D feature bits.
    std::uint32_t capabilities[3] = {};
    std::uint8_t flags[2] = {1, 1};
    bool showDirect3DFeatures = true;
    Vant::UtfString deviceName;
    std::uint64_t deviceMemory = 0;
    Vant::UtfString renderSystemName;
    std::uint16_t vertexProgramConstantCounts[3] = {};
    std::uint16_t geometryProgramConstantCounts[3] = {};
    std::uint16_t fragmentProgramConstantCounts[3] = {};
    std::uint16_t multiRenderTargetCount = 1;
    float maxPointSize = 0.0f;
    bool nonPow2TexturesLimited = false;
    std::uint16_t vertexTextureUnitCount = 0;
    bool vertexTextureUnitsShared = false;
    std::uint32_t shadingRateTileSize = 0;
    Vant::Vector<DeviceOutput> deviceOutputs;
    Vant::Set<Vant::UtfString> shaderProfiles;
};

} // namespace Gloam
