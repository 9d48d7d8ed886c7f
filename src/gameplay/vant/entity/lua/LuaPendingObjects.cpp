#include "gameplay/vant/entity/lua/LuaPendingObjects.h"

#include <utility>

#include "engine/vant/entity/World.h"
#include "gameplay/vant/entity/lua/LuaComponent.h"

namespace Vant {

void InitializePendingLuaObjects(World& world, Vector<Entity>& pending, LuaEntityScriptCreator& creator) {
    // The store gives the component its id on first use.
    world.TouchComponentId<LuaComponent>();
    while (!pending.empty()) {
        Entity entity = pending.front();
        pending.front() = pending.back();
        pending.pop_back();
        if (!world.IsAlive(entity))
            continue;
        LuaComponent* component = world.GetComponentForWrite<LuaComponent>(entity);
        if (!component)
            continue;
        creator.CreateEntityScript(entity, *component);
    }
}

} // namespace Vant
