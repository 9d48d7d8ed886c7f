#include "marrowlance/app/LogicTimeDeltaAccess.h"

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/WorldQuery.h"
#include "gameplay/vant/entity/component/LogicTimeDelta.h"

namespace Marrowlance {

Vant::LogicTimeDelta* FindOrAddLogicTimeDelta(Vant::World& world) {
    Vant::LogicTimeDelta* found = nullptr;
    world.ForEach<Vant::LogicTimeDelta>([&found](Vant::Entity, Vant::LogicTimeDelta& delta) {
        if (!found)
            found = &delta;
    });
    if (found)
        return found;
    const Vant::Entity entity = world.CreateEntity();
    if (!world.IsAlive(entity))
        return nullptr;
    Vant::LogicTimeDelta* added = world.AddComponent<Vant::LogicTimeDelta>(entity, Vant::LogicTimeDelta{});
    if (!added)
        world.DestroyEntity(entity);
    return added;
}

} // namespace Marrowlance
