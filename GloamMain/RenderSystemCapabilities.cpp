#include "GloamMain/RenderSystemCapabilities.h"

namespace Gloam {

RenderSystemCapabilities::RenderSystemCapabilities() = default;
RenderSystemCapabilities::RenderSystemCapabilities(const RenderSystemCapabilities& other) = default;
RenderSystemCapabilities& RenderSystemCapabilities::operator=(const RenderSystemCapabilities& other) = default;
RenderSystemCapabilities::~RenderSystemCapabilities() = default;

} // namespace Gloam
