#pragma once

namespace Marrowlance {

// Makes the entity a canoptrix for the canoptrix system; canoptrix blueprints carry it.
struct CanoptrixComponent {};

} // namespace Marrowlance
