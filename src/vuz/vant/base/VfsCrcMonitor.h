#pragma once

#include <cstdint>

namespace Vant {

// Process-wide flag (from the singleton factory): set to 1 when a mounted archive failed its
// checksum check, so crash reports say that the game files were modified.
struct VfsCrcMonitor {
    std::uint8_t m_modified = 0;
};

} // namespace Vant
