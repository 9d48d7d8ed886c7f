#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

struct HealthComponent;
struct HighlightComponent;
class MeshComponent;

// Makes damaged entities flash: once per logic step every visible entity with a highlight, health
// and mesh component gets its highlight step.
class HighlightSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(HighlightSystem)
    HighlightSystem();
    ~HighlightSystem() override;

    // Queues the loads of the highlight materials, makes sure the world has the managers of every
    // component the system touches, and sets its masks.
    void Init(World& world) override;
    void Update(float dt) override;

    // Managers of the highlight, mesh, skeleton, health and visibility components, each made only
    // when the world has none; the write mask is set after the first three.
    void RegisterComponentManagers(World& world);
    // One entity's highlight step; the material follows the entity's vegetation, tree and skeleton.
    void UpdateEntityHighlight(float dt, Entity e, HighlightComponent& highlight, const HealthComponent& health,
                               MeshComponent& mesh);
};

} // namespace Vant

VANT_EXTERN_TYPE(Vant::HighlightSystem);
