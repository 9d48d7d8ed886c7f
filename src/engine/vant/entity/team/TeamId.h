#pragma once

#include <cstdint>

namespace Vant {

// A team number 0 to 31; all bits set means no team.
class TeamId {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    constexpr TeamId() = default;
    constexpr explicit TeamId(std::uint32_t value) : m_idx(value) {}

    constexpr std::uint32_t GetValue() const { return m_idx; }

private:
    std::uint32_t m_idx = kNone;
};

} // namespace Vant
