#include "engine/vant/entity/WorldCreateSystem.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <string_view>
#include <typeinfo>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant::SystemCreation {

namespace {

constexpr const char* kSystemCreationLocation = "engine/vant/entity/WorldCreateSystem";

// The dynamic class of a system: two classes that keep their base's identity share one name.
std::string SystemClassName(const System& system) {
    const char* mangled = typeid(system).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return result;
}

[[noreturn]] void AbortRefused(const World& world, const System& refused) {
    const std::string_view name(refused.GetTypeName());
    std::string message = "ERROR: system `";
    message += SystemClassName(refused);
    message += "` was refused: the world already lists `";
    message += name;
    message += "`";
    const Vector<World::SystemEntry>& entries = world.GetSystems();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const World::SystemEntry& entry = entries[i];
        if (std::string_view(entry.name.data(), entry.name.size()) != name)
            continue;
        message += " at entry ";
        message += std::to_string(i);
        if (entry.system) {
            message += " (class ";
            message += SystemClassName(*entry.system);
            message += ")";
        }
        break;
    }
    Abort(message.c_str(), kSystemCreationLocation);
}

} // namespace

Storage Allocate(std::size_t size, const char* className) {
    AllocatorCore* core = GetAllocatorCore();
    void* memory = core->Allocate(size);
    if (!memory) {
        std::string message = "ERROR: no memory for system `";
        message += className;
        message += "`";
        Abort(message.c_str(), kSystemCreationLocation);
    }
    return Storage{core, memory};
}

void Free(const Storage& storage) { storage.core->Free(storage.memory); }

void Adopt(World& world, System* system, const Storage& storage) {
    // One shared form for every class: the deleter finds the complete object through the virtual
    // destructor's table, so a system held through its base is still freed at its own address.
    SharedPtr<System> shared(system, SharedPtrBase<System>::Deleter(storage.core), ControlBlockAllocator<System>());
    if (!world.AddSystem(shared))
        AbortRefused(world, *system);
}

} // namespace Vant::SystemCreation
