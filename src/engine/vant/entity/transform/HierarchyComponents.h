#pragma once

namespace Vant {

class TypeRegistry;

// Files TransformComponent, ParentComponent, AttachmentDesc, IdComponent and SkeletonComponent;
// safe to call again.
void RegisterHierarchyComponentTypes(TypeRegistry& registry);

} // namespace Vant
