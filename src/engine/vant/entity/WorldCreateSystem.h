#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"

namespace Vant {

class AllocatorCore;

// The parts of creation that do not depend on the class, compiled once. The class-specific part
// is only the construction itself.
namespace SystemCreation {

struct Storage {
    AllocatorCore* core;
    void* memory;
};

// Storage for one system from the process-wide allocator core; ends the program, naming the class,
// when the core has none.
Storage Allocate(std::size_t size, const char* className);
void Free(const Storage& storage);
// Shares the system with a deleter that frees through the storage's core, and adds it to the world.
// A refusal ends the program naming the system's class and the entry in the way: the refused
// system would die with this reference, and the set-up must never see a freed pointer.
void Adopt(World& world, System* system, const Storage& storage);

} // namespace SystemCreation

template <class T, class... Args> T* World::CreateSystem(Args&&... args) {
    static_assert(std::is_base_of_v<System, T>, "CreateSystem makes systems");
    static_assert(alignof(T) <= 16, "engine allocators align to 16 bytes");
    const SystemCreation::Storage storage = SystemCreation::Allocate(sizeof(T), GetStaticTypeName<T>());
    T* system;
    try {
        // Without arguments this value-initialises: a class without a constructor of its own is
        // zeroed before its members are built.
        system = ::new (storage.memory) T(std::forward<Args>(args)...);
    } catch (...) {
        SystemCreation::Free(storage);
        throw;
    }
    SystemCreation::Adopt(*this, system, storage);
    return system;
}

} // namespace Vant
