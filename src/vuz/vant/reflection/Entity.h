#pragma once

#include <cstdint>

namespace Vant {

// Handle of an entity: a 32-bit value, all bits set when it names no entity.
class Entity {
public:
    static constexpr std::uint32_t kInvalidId = 0xFFFFFFFFu;

    constexpr Entity() = default;
    constexpr explicit Entity(std::uint32_t id) : m_id(id) {}

    constexpr std::uint32_t GetId() const { return m_id; }
    constexpr bool IsValid() const { return m_id != kInvalidId; }

    friend constexpr bool operator==(Entity a, Entity b) { return a.m_id == b.m_id; }
    friend constexpr bool operator!=(Entity a, Entity b) { return a.m_id != b.m_id; }
    friend constexpr bool operator<(Entity a, Entity b) { return a.m_id < b.m_id; }

private:
    std::uint32_t m_id = kInvalidId;
};

} // namespace Vant
