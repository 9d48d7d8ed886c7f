#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

template <class T, class Enable> struct StlHash;

// A set of teams: bit t stands for team t.
enum TeamMask : std::uint32_t { EMPTY_TEAM = 0 };

constexpr TeamMask operator|(TeamMask a, TeamMask b) {
    return static_cast<TeamMask>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr TeamMask& operator|=(TeamMask& a, TeamMask b) { return a = a | b; }

// A team number 0 to 31; all bits set means no team.
class TeamId {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr std::uint32_t kMaxTeams = 32;

    constexpr TeamId() = default;
    constexpr explicit TeamId(std::uint32_t value) : m_idx(value) {}

    constexpr std::uint32_t GetValue() const { return m_idx; }
    constexpr bool IsValid() const { return m_idx != kNone; }
    // 0 for no team; otherwise the id's bit (modulo 32).
    constexpr TeamMask ToMask() const {
        return IsValid() ? static_cast<TeamMask>(1u << (m_idx % kMaxTeams)) : EMPTY_TEAM;
    }

    friend constexpr bool operator==(TeamId a, TeamId b) { return a.m_idx == b.m_idx; }
    friend constexpr bool operator!=(TeamId a, TeamId b) { return a.m_idx != b.m_idx; }

private:
    std::uint32_t m_idx = kNone;
};

// Hash maps keyed by team hash the number, as they do integers.
template <> struct StlHash<TeamId, void> {
    std::size_t operator()(TeamId id) const noexcept { return id.GetValue(); }
};

} // namespace Vant

// The records carry the mask's named value and the id's field: built once, in TeamTypes.cpp.
VANT_EXTERN_TYPE(Vant::TeamMask);
VANT_EXTERN_TYPE(Vant::TeamId);
