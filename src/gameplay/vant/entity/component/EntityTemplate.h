#pragma once

#include <cstdint>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/compat/FlatSet.h"

namespace Vant {

// The part of an entity template that components embedding one rely on: it is made on an
// allocator, copied, moved and assigned as a whole. The entity-component-system core's template
// (component map, base blueprints, shared descriptions) takes its place with the same operations;
// until then a template holds only its removed list.
class EntityTemplate {
public:
    using RemovedList = FlatSet<std::uint32_t>;

    EntityTemplate();
    explicit EntityTemplate(AllocatorCore* allocator);
    // Bound to the source's allocator.
    EntityTemplate(const EntityTemplate& other);
    EntityTemplate(EntityTemplate&& other);
    // Keeps this template's allocator.
    EntityTemplate& operator=(const EntityTemplate& other);
    ~EntityTemplate();

    AllocatorCore* GetAllocator() const { return m_allocator; }
    // Ascending type hashes hidden from the base blueprints.
    const RemovedList& GetRemovedList() const { return m_removed; }
    RemovedList& GetRemovedList() { return m_removed; }

private:
    AllocatorCore* m_allocator;
    RemovedList m_removed;
};

} // namespace Vant
