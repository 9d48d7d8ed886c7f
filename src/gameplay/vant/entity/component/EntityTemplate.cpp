#include "gameplay/vant/entity/component/EntityTemplate.h"

#include <utility>

namespace Vant {

EntityTemplate::EntityTemplate() : EntityTemplate(GetAllocatorCore()) {}

EntityTemplate::EntityTemplate(AllocatorCore* allocator)
    : m_allocator(allocator), m_removed(StlAllocatorProxy<std::uint32_t>(allocator)) {}

EntityTemplate::EntityTemplate(const EntityTemplate& other) = default;

EntityTemplate::EntityTemplate(EntityTemplate&& other) = default;

EntityTemplate& EntityTemplate::operator=(const EntityTemplate& other) {
    if (this != &other)
        m_removed = other.m_removed;
    return *this;
}

EntityTemplate::~EntityTemplate() = default;

} // namespace Vant
