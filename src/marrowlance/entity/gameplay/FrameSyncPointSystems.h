#pragma once

#include "engine/vant/entity/SyncPointSystem.h"

namespace Marrowlance {

// The three points of a gameplay step at which deferred entity commands are played back; tasks
// scheduled after one see the commands recorded before it.
class StartFrameSyncPointSystem : public Vant::SyncPointSystem {
public:
    VANT_SELF_AWARE_TYPE(StartFrameSyncPointSystem)
};

class MiddleFrameSyncPointSystem : public Vant::SyncPointSystem {
public:
    VANT_SELF_AWARE_TYPE(MiddleFrameSyncPointSystem)
};

class EndFrameSyncPointSystem : public Vant::SyncPointSystem {
public:
    VANT_SELF_AWARE_TYPE(EndFrameSyncPointSystem)
};

} // namespace Marrowlance
