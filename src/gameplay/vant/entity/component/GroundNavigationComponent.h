#pragma once

namespace Vant {

// Marks a unit that walks on the ground graph. No data: the component only marks the entities that have it.
struct GroundNavigationComponent {};

} // namespace Vant
