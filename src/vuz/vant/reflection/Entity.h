#pragma once

#include <cstdint>

namespace Vant {

// A 32-bit handle owned by its world: the low 22 bits index the world's entity table, the next 8
// are the generation that tells reuses of a slot apart, the top 2 are zero and ignored by lookups.
// All bits set means no entity.
class Entity {
public:
    static constexpr std::uint32_t kIndexBits = 22;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kIndexCount = 1u << kIndexBits;
    static constexpr std::uint32_t kGenerationShift = kIndexBits;
    static constexpr std::uint32_t kGenerationMask = 0xFFu;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    constexpr Entity() = default;
    constexpr explicit Entity(std::uint32_t handle) : m_handle(handle) {}

    // The handle of an index with a generation; bits 30-31 stay zero.
    static constexpr Entity Make(std::uint32_t index, std::uint8_t generation) {
        return Entity((index & kIndexMask) | (std::uint32_t(generation) << kGenerationShift));
    }

    constexpr std::uint32_t GetHandle() const { return m_handle; }
    constexpr std::uint32_t GetIndex() const { return m_handle & kIndexMask; }
    constexpr std::uint8_t GetGeneration() const {
        return static_cast<std::uint8_t>((m_handle >> kGenerationShift) & kGenerationMask);
    }
    constexpr bool IsValid() const { return m_handle != kNone; }

    friend constexpr bool operator==(Entity a, Entity b) { return a.m_handle == b.m_handle; }
    friend constexpr bool operator!=(Entity a, Entity b) { return a.m_handle != b.m_handle; }
    friend constexpr bool operator<(Entity a, Entity b) { return a.m_handle < b.m_handle; }

private:
    std::uint32_t m_handle = kNone;
};

} // namespace Vant
