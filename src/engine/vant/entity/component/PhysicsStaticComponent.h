#pragma once

namespace Vant {

// Marks an entity whose physics body is static.
struct PhysicsStaticComponent {};

} // namespace Vant
