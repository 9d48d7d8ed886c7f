#pragma once

#include "engine/vant/entity/WorldSystems.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// Ends the program: the world has no system of the class that a task was to wait for.
[[noreturn]] void AbortMissingDependency(const char* className);

// Appends the world's system of class T to a dependency list that the caller hands to a system's
// ScheduleTasks. The list is not deduplicated here (ScheduleTasks does that). A world without a T
// ends the program naming the class: a null entry would leave the task waiting on nothing.
template <class T> void AddSystemDependency(Vant::World& world, Vant::Vector<Vant::System*>& dependencies) {
    T* system = world.GetSystem<T>();
    if (!system)
        AbortMissingDependency(Vant::GetStaticTypeName<T>());
    dependencies.push_back(system);
}

} // namespace Marrowlance
