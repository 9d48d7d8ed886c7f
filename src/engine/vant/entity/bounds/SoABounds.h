#pragma once

#include <cstdint>

#include "vuz/vant/reflection/Entity.h"

namespace Vant {

// Four entries' boxes as rows of four floats, one float per entry: queries test the four at once.
struct SoABoundsBlock {
    alignas(16) float centerX[4];
    float centerY[4];
    float centerZ[4];
    float halfX[4];
    float halfY[4];
    float halfZ[4];
};
static_assert(sizeof(SoABoundsBlock) == 96, "a block's row set is six rows of four floats");

// A cursor over one block of a bounds segment: the block in both row sets, its four handles, the
// segment's changed bits, the entry's place in the block and the block's index. The second row set
// holds the world boxes that are written and queried; the first travels along on every move.
struct SoABounds {
    SoABoundsBlock* first = nullptr;
    SoABoundsBlock* second = nullptr;
    Entity* entities = nullptr;
    std::uint8_t* changedBits = nullptr;
    std::uint8_t position = 0;
    std::int32_t block = 0;

    // Moves by whole blocks, either way.
    void Advance(std::int32_t blocks) {
        first += blocks;
        second += blocks;
        entities += 4 * blocks;
        block += blocks;
    }
    Entity GetEntity(std::uint32_t place) const { return entities[place]; }
    // Block k's four changed bits are bits 4 (k mod 2) to 4 (k mod 2) + 3 of byte k / 2.
    bool IsChanged(std::uint32_t place) const { return (changedBits[block / 2] >> (4 * (block % 2) + place)) & 1u; }
    void SetChanged(std::uint32_t place, bool changed) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << (4 * (block % 2) + place));
        std::uint8_t& byte = changedBits[block / 2];
        byte = changed ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
    }
    // Both row sets, the changed bit and the handle of one entry.
    void CopyFrom(std::uint32_t place, const SoABounds& source, std::uint32_t sourcePlace);
};

} // namespace Vant
