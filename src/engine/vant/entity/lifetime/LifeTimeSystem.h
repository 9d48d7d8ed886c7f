#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class TypeRegistry;
struct DissolveEntityRequest;

// Ends entities whose life time is up and runs dissolves: a delay, then a fade-out request to the
// effects side, then the destruction once the fade has had its time. Destructions and requests go
// through the command buffer.
class LifeTimeSystem : public System {
public:
    LifeTimeSystem();
    ~LifeTimeSystem() override;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // Handles DissolveEntityRequest; writes LifeTimeComponent, reads the camera and transform.
    void Init(World& world) override;
    void Update(float dt) override;

    // Starts a dissolve: nothing for a dead entity or one already dissolving; an entity that cannot
    // be seen and has no delay goes at once.
    void DissolveEntity(Entity e, float duration, float delay);

private:
    void OnDissolveRequest(DissolveEntityRequest& request);
};

// Files "LifeTimeSystem" and the life time component records. Queued at static initialisation.
void RegisterLifeTimeTypes(TypeRegistry& registry);

} // namespace Vant
