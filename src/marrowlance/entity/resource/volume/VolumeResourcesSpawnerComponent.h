#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// The resources a resource volume spawns, by name.
struct VolumeResourcesSpawnerComponent {
    VolumeResourcesSpawnerComponent();
    VolumeResourcesSpawnerComponent(const VolumeResourcesSpawnerComponent& other);
    VolumeResourcesSpawnerComponent(VolumeResourcesSpawnerComponent&& other);
    VolumeResourcesSpawnerComponent& operator=(const VolumeResourcesSpawnerComponent& other);
    ~VolumeResourcesSpawnerComponent();

    Vant::Vector<Vant::UtfString> resources;
};

} // namespace Marrowlance
