#pragma once

#include <cstdint>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class EntityTemplate;
class World;

// A world's hierarchy policy: how entities are parented, attached from templates and listed as
// children. The base does nothing and knows no parent. Customizers that need hooks the world does
// not call add them in their own classes.
class WorldCustomizer {
public:
    WorldCustomizer() = default;
    virtual ~WorldCustomizer();
    WorldCustomizer(const WorldCustomizer&) = delete;
    WorldCustomizer& operator=(const WorldCustomizer&) = delete;

    virtual void Attach(World& world);
    virtual void SetParent(World& world, Entity child, Entity parent, StringHash attachment);
    virtual void AttachFromTemplate(World& world, Entity child, Entity parent, const EntityTemplate& childTemplate);
    virtual void GetChildren(World& world, Entity entity, Vector<Entity>& out, bool recursive);
    // The invalid entity in the base.
    virtual Entity GetParent(World& world, Entity entity);
    // Type searches for callers that go through the policy; the world never calls them. Nothing in the
    // base.
    virtual void FilterEntitiesByType(World& world, Vector<Entity>& out, const Vector<Entity>& in, std::uint64_t mask);
    virtual void FindEntitiesByType(World& world, Vector<Entity>& out, std::uint64_t mask);
};

} // namespace Vant
