#pragma once

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/graphics/MeshComponent.h"

namespace Vant {

class World;

// The manager of mesh components.
class MeshComponentManager : public ComponentManager<MeshComponent> {
public:
    MeshComponentManager();
    ~MeshComponentManager() override;
};

// Gives the world a MeshComponentManager unless it already has a manager of mesh components.
// True when one was made.
bool RequireMeshComponentManager(World& world);

} // namespace Vant
