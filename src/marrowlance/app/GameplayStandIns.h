#pragma once

#include <span>
#include <string_view>

namespace Vant {
class World;
} // namespace Vant

namespace Marrowlance {

// A system class that the gameplay executors name but that is not built yet: an empty system
// registered under the class's exact name, with the named tasks the executors look for inside it.
// Each real system replaces its row.
struct StandInSystemRow {
    const char* system;
    // Sub-tasks, in adoption order; null-terminated, at most three.
    const char* tasks[4];
    // Its tasks run one after another behind its own (SkeletonSystem's group).
    bool group;
};

std::span<const StandInSystemRow> GetStandInSystemTable();

// Adds, in the table's order, a stand-in for every row whose name the world does not hold yet, so
// that a real system registered earlier keeps its place. Returns how many were added.
int AddStandInSystems(Vant::World& world);
// The same for the listed classes only, in the list's order; a name without a row adds nothing.
int AddStandInSystems(Vant::World& world, std::span<const char* const> systems);

} // namespace Marrowlance
