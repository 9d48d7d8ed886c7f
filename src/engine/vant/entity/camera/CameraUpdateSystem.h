#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

class TypeRegistry;

// Brings every camera's view, projection and frustum to its entity's world transform once per
// update, after the transforms are written.
class CameraUpdateSystem : public System {
public:
    CameraUpdateSystem();
    ~CameraUpdateSystem() override;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // Runs after "TransformSystem"; reads TransformComponent, writes CameraComponent.
    void Init(World& world) override;
    void Update(float dt) override;
};

// Files "CameraUpdateSystem". Queued at static initialisation.
void RegisterCameraUpdateSystemType(TypeRegistry& registry);

} // namespace Vant
