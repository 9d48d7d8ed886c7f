#pragma once

#include <span>

#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
class TypeRegistry;
} // namespace Vant

namespace Marrowlance {

// A reflected type that the gameplay start-up files: its name and the function that files its
// record (and the records it needs) in a registry. Each function adds its fields once.
struct GameplayUnitTypeRow {
    const char* name;
    Vant::RegisterTypeFn registerType;
};

// In filing order: the affectors, the life-time and minimap systems, the resource volume records,
// then the records whose fields are added at start-up (the teleport states, "System").
std::span<const GameplayUnitTypeRow> GetGameplayUnitTypeTable();

// Runs every row on the registry. The process registry gets them from start-up registrations.
void RegisterGameplayUnitTypes(Vant::TypeRegistry& registry);

// "VolumeResourcesPlacementComponent" (a tag), "VolumeResourcesSpawnerComponent" (its "resources"
// saved as one text, the names separated by commas) and "ResourceVolumeSystem".
void RegisterVolumeResourcesTypes(Vant::TypeRegistry& registry);

} // namespace Marrowlance
