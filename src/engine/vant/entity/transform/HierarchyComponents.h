#pragma once

namespace Vant {

class TypeRegistry;

// Files TransformComponent, TransformInstance, InternalTransformComponent, ParentComponent,
// AttachmentDesc, IdComponent and SkeletonComponent;
// safe to call again.
void RegisterHierarchyComponentTypes(TypeRegistry& registry);

} // namespace Vant
