#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

class TypeRegistry;

// Moves every entity with a moving BezierMovementComponent along its path, writes the reached
// transform into its local transform, and posts MoveEndEvent when a path that does not loop ends.
// Keeps no state of its own.
class BezierMovementSystem : public System {
public:
    BezierMovementSystem();
    ~BezierMovementSystem() override;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // Writes TransformComponent and BezierMovementComponent; reads nothing else.
    void Init(World& world) override;
    void Update(float dt) override;
};

// Files "BezierMovementSystem", the component, the curve and path records. Queued at static
// initialisation.
void RegisterBezierMovementTypes(TypeRegistry& registry);

} // namespace Vant
