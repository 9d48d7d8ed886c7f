#pragma once

namespace Vant {

// Marks an entity whose physics body is dynamic.
struct PhysicsDynamicComponent {};

} // namespace Vant
