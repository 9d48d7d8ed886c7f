#pragma once

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class Ecs;
class Serializer;
class TypeRegistry;

// The archive form of an entity store, a sequence of values each under its reflected type's name:
//   "Vector_TypeHash"  the type hash of every registered component type, in registration order;
//   "Vector_Entity"    every entity with a component, in index order;
//   "int"              n, the number of type blocks below;
//   n type blocks:     "TypeHash" the type, "int" m, then m times "Entity" and the component value
//                      under its type's name (entities in the order of the list above).
// Types whose record carries TypeFlags::LayoutExempt (not serialized) are listed but get no
// type block; so are types the serializer's registry does not reflect (with a warning), since their
// values cannot be written. Packing fetches components for writing, so it stamps their chunks.
//
// Unpacking wants a store with an empty entity table. It files a manager for every listed type the
// store lacks and the registry knows, re-creates the entities under their handles and, per
// component, adds it, default-constructs it, tells the created observers and reads the value. Data
// that does not fit (an entity listed twice or not at all, a component twice, a type neither
// registered nor reflected, sizes that disagree, counts out of range, entries missing) raises
// SerializeException; the store is then left without entities (the managers filed stay).
class EcsArchive {
public:
    static void Pack(Ecs& store, Serializer& serializer);
    static void Unpack(Ecs& store, Serializer& serializer);

private:
    // The entities of the list made alive, then the type blocks. `byIndex` is the list sorted by index.
    static void ReadTypeBlocks(Ecs& store, Serializer& serializer, const Vector<Entity>& entities,
                               const Vector<Entity>& byIndex, int count);
};

// Files "Ecs" with Ecs::Serialize as its custom serialization; copies and moves copy the store.
// Queued at static initialisation; safe to call again.
void RegisterEcsType(TypeRegistry& registry);

} // namespace Vant
