#pragma once

#include <cstdint>

#include "engine/vant/entity/team/TeamId.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/SmallVector.h"

namespace Vant {

// A named directed relation between teams: entry t is the mask of the teams to which team t
// stands in the relation.
struct TeamRelation {
    TeamRelation();

    std::uint8_t relation_id = 0;
    SmallVector<TeamMask, 32> relation_set;
    UtfString relation_name;
};

} // namespace Vant
