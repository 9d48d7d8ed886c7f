#pragma once

#include <cstdint>

namespace Vant {

// The key of one transform store entry: bits 0-4 the hierarchy level (0: no entry), bits 5-31 the
// entry's index in its level (its low two bits the slot in a group of four). The key 0 is the empty
// link.
struct TransformInstance {
    static constexpr std::uint32_t kLevelBits = 5;
    static constexpr std::uint32_t kLevelMask = (1u << kLevelBits) - 1;
    static constexpr std::uint32_t kMaxLevel = kLevelMask;

    constexpr TransformInstance() = default;
    constexpr explicit TransformInstance(std::uint32_t key) : value(key) {}
    static constexpr TransformInstance Make(std::uint32_t index, std::uint32_t level) {
        return TransformInstance((index << kLevelBits) | (level & kLevelMask));
    }

    constexpr std::uint32_t GetLevel() const { return value & kLevelMask; }
    constexpr std::uint32_t GetIndexWithSlot() const { return value >> kLevelBits; }
    constexpr std::uint32_t GetIndex() const { return value >> kLevelBits; }
    constexpr std::uint32_t GetGroup() const { return value >> 7; }
    constexpr std::uint32_t GetSlot() const { return (value >> kLevelBits) & 3u; }
    constexpr bool IsValid() const { return GetLevel() != 0; }

    friend constexpr bool operator==(TransformInstance a, TransformInstance b) { return a.value == b.value; }
    friend constexpr bool operator!=(TransformInstance a, TransformInstance b) { return a.value != b.value; }

    std::uint32_t value = 0;
};

// An entity's transform store key. Runtime state: only the transform system adds and removes it.
struct InternalTransformComponent {
    TransformInstance instance;
};

} // namespace Vant
