#pragma once

namespace Marrowlance {

// Marks a volume in which resources are placed. No data.
struct VolumeResourcesPlacementComponent {};

} // namespace Marrowlance
