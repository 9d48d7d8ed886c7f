#pragma once

#include <cstdint>

#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/resource/Resource.h"

namespace Vant {

// A skeleton as the resource manager keeps it (resource type "Skeleton"). What the entity side needs
// of it is its bone count: a reloaded skeleton replaces the one in use only when the counts agree.
// The skeleton loader derives from it.
class SkeletonResource : public Resource {
public:
    static constexpr TypeHash kResourceType = MakeTypeHash("Skeleton");

    using Resource::Resource;
    ~SkeletonResource() override;

    TypeHash GetResourceTypeHash() const override { return kResourceType; }
    virtual std::int32_t GetBoneCount() const = 0;
};

} // namespace Vant
