#pragma once

namespace Vant {

// Identity of an event node: handler entries are filed under the address of this part of the
// node, never under the address of the whole object. No data, no virtual operation.
class EventNodeBase {};

} // namespace Vant
