#pragma once

#include "engine/vant/script/lua/LuaScript.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class Database;
class LuaEntityEventHandlerStorage;
class LuaEntityObject;
class LuaEntityPackedObject;
class LuaObject;
class TypeRegistry;
class World;

// Gives an entity its script: the script resource, the script's own database, the live script object
// while the entity runs, and the packed state the object is rebuilt from after a copy or a load. Only
// the database, the script and the packed state are saved.
class LuaComponent {
public:
    // No script, no object, no packed state, and an empty database of its own.
    LuaComponent();
    explicit LuaComponent(const SharedPtr<LuaScript>& luaScript);
    // The database copied, the script shared; the live object is never copied: an initialised source
    // is packed into the copy's snapshot, otherwise its snapshot is copied as its own type. The copy is
    // not initialised.
    LuaComponent(const LuaComponent& other);
    LuaComponent(LuaComponent&& other) noexcept;
    LuaComponent& operator=(const LuaComponent& other);
    LuaComponent& operator=(LuaComponent&& other) noexcept;
    ~LuaComponent();

    // Makes the live object: the prototype called for a new instance, whose native object the component
    // takes (a nil prototype, or an instance of a class not derived from "LuaEntityObject", is fatal);
    // the instance's "data" set to `data`; then the object loaded from the snapshot (which goes) or,
    // without one, initialised. Its handlers subscribe through `handlers`.
    void Initialize(const LuaObject& prototype, World* world, Entity entity, Database* data,
                    LuaEntityEventHandlerStorage* handlers);
    // Sets the member of the live instance to the database, nil for null. Only for an initialised
    // component.
    void SetObjectMember(const char* name, Database* database);

    UniquePtr<LuaEntityObject> object;
    UniquePtr<LuaEntityPackedObject> snapshot;
    UniquePtr<Database> database;
    LuaScriptHolder script;
    bool is_initialized = false;
};

// Files "LuaComponent": "database", "script", "snapshot", "object" and "is_initialized", the last two not
// saved.
void RegisterLuaComponentType(TypeRegistry& registry);

} // namespace Vant
