#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/type/TypeComponent.h"

namespace Vant {

void World::FilterEntitiesByType(Vector<Entity>& out, const Vector<Entity>& in, std::uint64_t mask) {
    for (const Entity e : in) {
        const TypeComponent* types = GetComponentForWrite<TypeComponent>(e);
        if (types && (types->type & mask) == mask)
            out.push_back(e);
    }
}

void World::FindEntitiesByType(Vector<Entity>& out, std::uint64_t mask) {
    ForEach<const TypeComponent>([&](Entity e, const TypeComponent& types) {
        if ((types.type & mask) == mask)
            out.push_back(e);
    });
}

} // namespace Vant
