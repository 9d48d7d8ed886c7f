#pragma once

#include <cstdint>
#include <optional>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// Names of navigation-graph cost classes to ids 0..31, bits of a 32-bit mask. Process-wide, only
// grows, no lock: names are made at start-up or on the logic thread.
class GraphCostIds {
public:
    static constexpr std::uint32_t kMaxIds = 32;

    // The name's id, registering it when new; a 33rd name is fatal.
    static std::uint32_t GetOrCreateId(UtfStringView name);
    // The id of a registered name; none otherwise (0 is a valid id, so it cannot mean "unknown").
    static std::optional<std::uint32_t> FindId(UtfStringView name);
    // The registered name of an id; an id never handed out is fatal.
    static const UtfString& GetName(std::uint32_t id);
};

} // namespace Vant
