#pragma once

#include <cstdint>

namespace Vant {

enum class ControllerType : std::uint8_t { KEYBOARD = 0, PAD = 1, MOUSE = 2, MULTITOUCH = 3, INVALID = 4 };

// The identity of an input device: its kind and a number the platform gives it.
struct ControllerId {
    static const ControllerId NONE;

    ControllerType m_type = ControllerType::INVALID;
    std::uint64_t m_id = 0xFFFFFFFFu;

    friend constexpr bool operator==(const ControllerId& a, const ControllerId& b) {
        return a.m_type == b.m_type && a.m_id == b.m_id;
    }
    friend constexpr bool operator!=(const ControllerId& a, const ControllerId& b) { return !(a == b); }
};

inline constexpr ControllerId ControllerId::NONE{ControllerType::INVALID, 0xFFFFFFFFu};

} // namespace Vant
