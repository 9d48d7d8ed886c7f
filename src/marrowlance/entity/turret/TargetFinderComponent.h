#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

class TargetFinder;

// A standing request for a target under a tag, re-evaluated when its timer runs out. A copy shares
// the finder.
struct TargetFinderRequest {
    Vant::IdString tag{"move"};
    Vant::Timer timer{0.0f, 1.0f};
    // Reports found or not found once, then goes.
    bool execute_once = false;
    Vant::SharedPtr<TargetFinder> finder;
};

// The entity's target requests; a tag is looked up by its first match.
struct TargetFinderComponent {
    Vant::SmallVector<TargetFinderRequest, 1> target_finder_request_vec;
};

} // namespace Marrowlance
