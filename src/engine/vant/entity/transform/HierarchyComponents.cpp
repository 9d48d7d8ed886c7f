#include "engine/vant/entity/transform/HierarchyComponents.h"

#include <cstddef>

#include "engine/vant/entity/lifetime/IdComponent.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/reflection/TypeBuilder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

namespace {

// Reflected so that stores can file managers for them; the transform's own fields come with the
// transform system.
void RegisterTransformComponentType(TypeRegistry& registry) { registry.GetType<TransformComponent>(); }

void RegisterParentComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<ParentComponent>();
    if (type->GetFields().empty()) {
        type->AddField<UtfString>("attachment", offsetof(ParentComponent, attachment));
        type->AddField<Entity>("parent", offsetof(ParentComponent, parent));
    }
}

void RegisterAttachmentDescType(TypeRegistry& registry) {
    Type* type = registry.GetType<AttachmentDesc>();
    if (type->GetFields().empty())
        type->AddField<UtfString>("attachment", offsetof(AttachmentDesc, attachment));
}

void RegisterIdComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<IdComponent>();
    if (type->GetFields().empty())
        type->AddField<UtfString>("name", offsetof(IdComponent, name));
}

void RegisterSkeletonComponentType(TypeRegistry& registry) { registry.GetType<SkeletonComponent>(); }

} // namespace

void RegisterHierarchyComponentTypes(TypeRegistry& registry) {
    RegisterTransformComponentType(registry);
    RegisterParentComponentType(registry);
    RegisterAttachmentDescType(registry);
    RegisterIdComponentType(registry);
    RegisterSkeletonComponentType(registry);
}

} // namespace Vant

#pragma GCC diagnostic pop
