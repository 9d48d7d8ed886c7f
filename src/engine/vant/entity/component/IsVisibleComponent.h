#pragma once

namespace Vant {

// Tag of an entity that can be seen: its dissolve fades it out rather than removing it at once.
struct IsVisibleComponent {};

} // namespace Vant
