#pragma once

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class LuaComponent;
class World;

// Receives the entities whose script objects are due (the Lua system creates them).
class LuaEntityScriptCreator {
public:
    virtual void CreateEntityScript(Entity entity, LuaComponent& component) = 0;

protected:
    ~LuaEntityScriptCreator() = default;
};

// Empties the list, handing every entity that is alive and has a LuaComponent to the creator. The first
// entity is taken and the last moved into its place, so e0, e1, e2, e3 go as e0, e3, e2, e1; entities
// added meanwhile go in the same loop. Dead entities and those without the component leave silently.
void InitializePendingLuaObjects(World& world, Vector<Entity>& pending, LuaEntityScriptCreator& creator);

} // namespace Vant
