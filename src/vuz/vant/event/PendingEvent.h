#pragma once

#include <cstdint>

namespace Vant {

// One posted event waiting for its bus's update: its type and its index in that type's queue.
struct PendingEvent {
    std::uint32_t typeId;
    std::uint32_t index;
};

} // namespace Vant
