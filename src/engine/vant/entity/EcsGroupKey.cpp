#include "engine/vant/entity/EcsGroupKey.h"

#include <cstring>

namespace Vant {

std::size_t StlHash<EcsGroupKey>::operator()(const EcsGroupKey& key) const noexcept {
    unsigned char bytes[ComponentMask::kWordCount * 8];
    for (std::uint32_t w = 0; w < ComponentMask::kWordCount; ++w) {
        const std::uint64_t word = key.signature.GetWord(w);
        std::memcpy(bytes + w * 8, &word, 8);
    }
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * 0x100000001B3ull;
    return static_cast<std::size_t>(hash ^ key.sharedKeyHash);
}

} // namespace Vant
