#pragma once

#include "vuz/vant/reflection/SelfAwareType.h"

struct lua_State;

namespace Vant {

class World;

// What scripts reach a world through: one object per class per world, owned by the world's
// LuaSystem, bound into its Lua state under the class's plain name. Its world is set when it is
// added to a Lua system; no constructor sets it.
class Service : public SelfAwareType {
public:
    Service();
    ~Service() override;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Binds the service into the state. Here: the global of the service's type name, holding the
    // service as a light user value; the classes that bind methods replace it.
    virtual void RegisterLua(lua_State* state);
    // Runs once per addition, right after RegisterLua; resolves what the service needs from its
    // world. Empty here.
    virtual void Init();

    World* GetWorld() const { return m_world; }
    void SetWorld(World* world) { m_world = world; }

protected:
    World* m_world = nullptr;
};

} // namespace Vant
