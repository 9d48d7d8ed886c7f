#pragma once

#include "engine/vant/entity/GroupSystem.h"

namespace Vant {

// The skeleton updates as one group: its four tasks run one after another behind the group.
class SkeletonSystem : public GroupSystem {
public:
    VANT_SELF_AWARE_TYPE(SkeletonSystem)
    SkeletonSystem();
    ~SkeletonSystem() override;

    // Adopts, in order: the resource-change detection, "update_animations",
    // "update_relative_transforms" and "update_world_transforms".
    void Init(World& world) override;
};

} // namespace Vant
