#pragma once

namespace Vant {

// How a component is fetched: a write stamps the change versions of its column (chunk and group).
enum class ComponentAccess : int { Read = 0, Write = 1 };

} // namespace Vant
