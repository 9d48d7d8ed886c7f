#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class TypeRegistry;

// Keeps the hashes of every IdComponent in step with its texts when the component is created
// (added, or applied from a template: a template's stale hashes are replaced). No update of its own.
class IdSystem : public System {
public:
    IdSystem();
    ~IdSystem() override;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // Needs the world's IdComponent manager (made here when missing) and observes its creations.
    void Init(World& world) override;
};

// The live entity of lowest index whose IdComponent name hash is that of the name; invalid if none.
Entity FindEntityByName(World& world, UtfStringView name);
// Appends every entity whose IdComponent group hash is that of the group; the list is not cleared.
void FindEntitiesByGroup(World& world, Vector<Entity>& out, UtfStringView group);

// Files "IdSystem". Queued at static initialisation.
void RegisterIdSystemType(TypeRegistry& registry);

} // namespace Vant
