#pragma once

namespace Marrowlance {

// Marks an entity that casts its own shadow. No data.
struct UniqueShadowComponent {};

} // namespace Marrowlance
