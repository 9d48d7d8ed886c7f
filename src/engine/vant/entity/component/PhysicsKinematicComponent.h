#pragma once

namespace Vant {

// Marks an entity whose physics body is kinematic.
struct PhysicsKinematicComponent {};

} // namespace Vant
