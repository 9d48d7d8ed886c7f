#pragma once

#include <cstdint>

namespace Vant {
class World;
} // namespace Vant

namespace Marrowlance {

// Gives the world the game's component types, in the game's fixed order (which fixes their ids in a
// world where nothing asked for them first); a type the world has already keeps its manager, so a
// second run changes nothing. Ends with CheckComponentIdBudget.
void RegisterComponents(Vant::World& world);

// How many component ids a store needs for this world: the ids the world has handed out, plus the
// description types its serializer entries add to a snapshot's store. Above the 256 a store holds,
// logs an error now, at set-up, where a save would otherwise fail later; the count is returned.
std::uint32_t CheckComponentIdBudget(const Vant::World& world);

} // namespace Marrowlance
