#include "gameplay/vant/entity/state/SpawnerComponent.h"

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

SpawnerComponent::SpawnerComponent() = default;
SpawnerComponent::SpawnerComponent(const SpawnerComponent& other) = default;
SpawnerComponent::SpawnerComponent(SpawnerComponent&& other) = default;
SpawnerComponent& SpawnerComponent::operator=(const SpawnerComponent& other) = default;
SpawnerComponent::~SpawnerComponent() = default;

namespace {

// Reflected without fields.
void RegisterSpawnerComponentType(TypeRegistry& registry) { registry.GetType<SpawnerComponent>(); }

const StaticTypeRegistration g_spawnerComponentQueued(TypeHashOf<SpawnerComponent>(), &RegisterSpawnerComponentType);

} // namespace
} // namespace Vant
