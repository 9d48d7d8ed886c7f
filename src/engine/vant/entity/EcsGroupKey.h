#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/vant/entity/ComponentMask.h"
#include "vuz/vant/compat/StlHash.h"

namespace Vant {

// What picks a storage group: the signature and the XOR of the shared keys.
struct EcsGroupKey {
    ComponentMask signature;
    std::uint64_t sharedKeyHash = 0;

    friend bool operator==(const EcsGroupKey& a, const EcsGroupKey& b) {
        return a.signature == b.signature && a.sharedKeyHash == b.sharedKeyHash;
    }
};

// 64-bit FNV-1a of the 32 signature bytes in memory order, XORed with the shared key hash; the
// engine containers mix it further.
template <> struct StlHash<EcsGroupKey> { std::size_t operator()(const EcsGroupKey& key) const noexcept; };

} // namespace Vant
