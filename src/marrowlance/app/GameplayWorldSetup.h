#pragma once

#include <cstdint>

#include "engine/vant/entity/SingletonSet.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/math/Aabb.h"

namespace Vant {
class World;
} // namespace Vant

namespace Marrowlance {

class GameplayState;
class MissionDef;

// A map of `mapSize` tiles of 64 units: from (0, 40, 0) to (64 n, 60, 64 n). A size below 1 counts as
// 1: an empty box would give every system that takes the bounds nothing to work in.
Vant::Math::Aabb ComputeWorldBounds(std::int32_t mapSize);

// Everything of the gameplay world: the engine's components and systems, the game's components,
// the three frame sync points, the gameplay-state system of `slot` (its tasks included) and the
// systems the executors name that are not built yet; ends with the component id check.
void SetupGameplayWorld(Vant::World& world, const Vant::Math::Aabb& bounds, std::uint64_t seed, GameplayState* state,
                        int slot);

// The same for an inventory world: the engine's and the game's components and the systems its
// executor runs; `state` is null for the main menu's.
void SetupInventoryWorld(Vant::World& world, const Vant::Math::Aabb& bounds, std::uint64_t seed, GameplayState* state,
                         int slot);

// Fills the state's three slots: slot 0 the gameplay world of a copy of `mainContext`, whose map
// generator (made from seed, size and mission when the context has none) gives the world its seed and
// bounds (its gameplay, synchronize and in-game menu executors; active), slot 1 an inventory world of
// a copy of `inventoryContext` with a generator of size 1 for the inventory mission (seed 0 without
// one), slot 2 a second reference to slot 0's world with its pause synchronize executor (inactive).
// The gameplay executor runs on the process's task scheduler.
void CreateWorlds(GameplayState& state, std::uint64_t seed, std::int32_t mapSize,
                  const Vant::SharedPtr<MissionDef>& mission, const Vant::SharedPtr<MissionDef>& inventoryMission,
                  const Vant::SingletonSet& mainContext, const Vant::SingletonSet& inventoryContext);

} // namespace Marrowlance
