#pragma once

#include <cstdint>

#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class SkeletonResource;

// The bone table of an animated entity, as far as parenting needs it: names, and each bone's
// transform relative to its owner. Animation fills the transforms.
struct SkeletonComponent {
    static constexpr std::int32_t kInvalidBone = -1;

    struct Bone {
        UtfString name;
        StringHash nameHash;
        Transform model;
    };

    // kInvalidBone when no bone has that name.
    std::int32_t FindBoneIndex(StringHash nameHash) const {
        for (std::size_t i = 0; i < bones.size(); ++i)
            if (bones[i].nameHash == nameHash)
                return static_cast<std::int32_t>(i);
        return kInvalidBone;
    }
    const Bone* GetBone(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < bones.size() ? &bones[index] : nullptr;
    }

    Vector<Bone> bones;
    // The skeleton resource the bones come from; null until the skeleton loader fills it. A reload
    // with the same bone count takes its place.
    SharedPtr<SkeletonResource> resource;
};

} // namespace Vant
