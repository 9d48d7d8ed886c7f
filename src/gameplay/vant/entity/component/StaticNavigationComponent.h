#pragma once

namespace Vant {

// Marks an object that stands still on the ground graph. No data: the component only marks the entities that have it.
struct StaticNavigationComponent {};

} // namespace Vant
