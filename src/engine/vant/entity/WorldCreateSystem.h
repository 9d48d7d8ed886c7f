#pragma once

#include <type_traits>
#include <utility>

#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

// Ends the program: the world refused the system because an entry of the same name is listed; the
// message names the system's class and that entry.
[[noreturn]] void AbortRefusedSystem(const World& world, const System& refused);
// Ends the program: the allocator core gave no storage for a system of class `className`.
[[noreturn]] void AbortSystemAllocation(const char* className);

template <class T, class... Args> T* World::CreateSystem(Args&&... args) {
    static_assert(std::is_base_of_v<System, T>, "CreateSystem makes systems");
    SharedPtr<T> created = MakeShared<T>(GetAllocatorCore(), std::forward<Args>(args)...);
    if (!created)
        AbortSystemAllocation(GetStaticTypeName<T>());
    T* system = created.get();
    // A refused system would die with the last local reference: the set-up must never see it.
    if (!AddSystem(SharedPtr<System>(created)))
        AbortRefusedSystem(*this, *system);
    return system;
}

} // namespace Vant
