#include "engine/vant/entity/graphics/MeshComponentManager.h"

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

MeshComponentManager::MeshComponentManager() = default;
MeshComponentManager::~MeshComponentManager() = default;

bool RequireMeshComponentManager(World& world) {
    if (world.GetEcs().FindComponentManager(TypeHashOf<MeshComponent>()))
        return false;
    return world.RegisterComponentManager<MeshComponent>(MakeShared<MeshComponentManager>(GetAllocatorCore()));
}

} // namespace Vant
