#include "marrowlance/entity/resource/volume/VolumeResourcesSpawnerComponent.h"

namespace Marrowlance {

VolumeResourcesSpawnerComponent::VolumeResourcesSpawnerComponent() = default;
VolumeResourcesSpawnerComponent::VolumeResourcesSpawnerComponent(const VolumeResourcesSpawnerComponent& other) =
    default;
VolumeResourcesSpawnerComponent::VolumeResourcesSpawnerComponent(VolumeResourcesSpawnerComponent&& other) = default;
VolumeResourcesSpawnerComponent&
VolumeResourcesSpawnerComponent::operator=(const VolumeResourcesSpawnerComponent& other) = default;
VolumeResourcesSpawnerComponent::~VolumeResourcesSpawnerComponent() = default;

} // namespace Marrowlance
