#pragma once

#include <cstdint>

namespace Vant {

// A 32-bit handle owned by its world: the low 22 bits index the world's entity table, the rest
// tell reuses of a slot apart. All bits set means no entity.
class Entity {
public:
    static constexpr std::uint32_t kIndexBits = 22;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    constexpr Entity() = default;
    constexpr explicit Entity(std::uint32_t handle) : m_handle(handle) {}

    constexpr std::uint32_t GetHandle() const { return m_handle; }
    constexpr std::uint32_t GetIndex() const { return m_handle & kIndexMask; }
    constexpr bool IsValid() const { return m_handle != kNone; }

    friend constexpr bool operator==(Entity a, Entity b) { return a.m_handle == b.m_handle; }
    friend constexpr bool operator!=(Entity a, Entity b) { return a.m_handle != b.m_handle; }
    friend constexpr bool operator<(Entity a, Entity b) { return a.m_handle < b.m_handle; }

private:
    std::uint32_t m_handle = kNone;
};

} // namespace Vant
