#pragma once

#include <cstdint>

#include "engine/vant/entity/WorldCustomizer.h"
#include "vuz/vant/compat/UnorderedMap.h"

namespace Vant {

class TypeRegistry;

// A world's parent-to-children table, kept in its singleton set. A parent has an entry only while
// it has children, listed in the order they were attached.
struct WorldEntityHierarchy {
    void AddChild(Entity parent, Entity child);
    // The first occurrence; the entry goes with its last child.
    void RemoveChild(Entity parent, Entity child);
    // Recursive: each child's descendants before the children themselves.
    void GetChildren(Entity parent, Vector<Entity>& out, bool recursive) const;

    UnorderedMap<std::uint32_t, Vector<Entity>> children;
    std::int32_t dummy = 0;
};

// The hierarchy the application states give their worlds: the table above, plus each child's
// ParentComponent; attaching gives both ends a TransformComponent and places the child at once.
class DefaultWorldCustomizer : public WorldCustomizer {
public:
    void Attach(World& world) override;
    // Refuses (with a message) a parent that is the child or one of its descendants.
    void SetParent(World& world, Entity child, Entity parent, StringHash attachment) override;
    void AttachFromTemplate(World& world, Entity child, Entity parent, const EntityTemplate& childTemplate) override;
    void GetChildren(World& world, Entity entity, Vector<Entity>& out, bool recursive) override;
    Entity GetParent(World& world, Entity entity) override;
    // Forward to the world's type searches.
    void FilterEntitiesByType(World& world, Vector<Entity>& out, const Vector<Entity>& in, std::uint64_t mask) override;
    void FindEntitiesByType(World& world, Vector<Entity>& out, std::uint64_t mask) override;

private:
    WorldEntityHierarchy* m_hierarchy = nullptr;
};

// Files "WorldEntityHierarchy" (the one field "dummy"; copies carry the table).
void RegisterWorldEntityHierarchyType(TypeRegistry& registry);

} // namespace Vant
