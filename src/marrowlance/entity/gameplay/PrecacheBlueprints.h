#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/Deque.h"

namespace Vant {
class Resource;
}

namespace Marrowlance {

// Name hashes of the blueprints to precache, in the plugin's order: those without a state
// machine (own or inherited) and all of them.
struct PrecacheBlueprintLists {
    Vant::Deque<std::uint32_t> withoutStateMachine;
    Vant::Deque<std::uint32_t> all;
};

// Per-resource callback of the blueprint plugin's walk; the context is a PrecacheBlueprintLists.
// A resource that is not a blueprint is skipped.
void CollectPrecacheBlueprint(const Vant::SharedPtr<Vant::Resource>& resource, void* context);

} // namespace Marrowlance
