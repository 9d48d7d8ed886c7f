#pragma once

namespace Vant {
class World;
struct LogicTimeDelta;
} // namespace Vant

namespace Marrowlance {

// The world's logic-time record: the one a query over the component meets first, else a new entity's with a
// zeroed record. Null when no entity or component can be made; the next call tries again.
Vant::LogicTimeDelta* FindOrAddLogicTimeDelta(Vant::World& world);

} // namespace Marrowlance
