#pragma once

namespace Vant {

class TypeRegistry;

// Files the records of the engine's plain data components (spawn point, audibility tag, ears,
// camera shakes, shock wave, effect reference, physics body kinds, entity types, player reference)
// with their fields. Queued at static initialisation as well; safe to call again.
void RegisterEngineDataComponentTypes(TypeRegistry& registry);

} // namespace Vant
