#pragma once

#include <cstdint>

#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/SharedComponentKey.h"
#include "vuz/vant/compat/SmallVector.h"

namespace Vant {

class DefaultEcsGroup;

// The store's record of one entity index. Destroying the entity resets it but keeps `generation`,
// the generation of the handle last created at the index; lookups compare handles with it.
// What a component lookup reads (signature, generation, group, row) comes first, within 64 bytes.
struct EntityInfo {
    ComponentMask signature;
    DefaultEcsGroup* group = nullptr;
    std::int32_t row = -1; // -1 while in no group
    std::uint8_t generation = 0;
    std::uint64_t sharedKeyHash = 0; // XOR of sharedKeys; with the signature it picks the group
    SmallVector<SharedComponentKey, 2> sharedKeys;
};

} // namespace Vant
