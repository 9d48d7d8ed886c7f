#include "engine/vant/entity/transform/ParentComponentManager.h"

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"

namespace Vant {

ParentComponentManager::ParentComponentManager() = default;
ParentComponentManager::~ParentComponentManager() = default;

void ParentComponentManager::UnpackFromTemplate(World& world, Entity e, EntityTemplate& entityTemplate) {
    const auto* source =
        static_cast<const ParentComponent*>(entityTemplate.GetComponent(TypeHashOf<ParentComponent>(), true));
    if (!source || !world.IsAlive(e))
        return;
    if (source->attachment.empty())
        world.SetParent(e, source->parent);
    else
        world.SetParentWithAttachment(e, source->parent, StringHash(source->attachment));
}

void ParentComponentManager::PackIntoTemplate(World& world, Entity e, EntityTemplate& entityTemplate) {
    const ParentComponent* link = world.GetComponent<ParentComponent>(e);
    if (!link)
        return;
    entityTemplate.AddComponentAndUnremove<ParentComponent>(*link);
}

void RequireParentComponentManager(World& world) {
    RegisterHierarchyComponentTypes(world.GetEcs().GetTypeRegistry());
    if (world.GetEcs().FindComponentManager(TypeHashOf<ParentComponent>()))
        return;
    world.RegisterComponentManager<ParentComponent>(MakeShared<ParentComponentManager>(GetAllocatorCore()));
}

} // namespace Vant
