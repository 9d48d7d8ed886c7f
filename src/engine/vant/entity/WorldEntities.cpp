#include <cstdint>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/lifetime/IdComponent.h"

namespace Vant {

Entity World::CreateEntity() {
    const Entity e = m_store.CreateEntity();
    m_entityCount.fetch_add(1, std::memory_order_relaxed);
    return e;
}

void World::DestroyEntity(Entity e) {
    if (!IsAlive(e))
        return;
    Vector<Entity> children;
    m_customizer->GetChildren(*this, e, children, false);
    for (Entity child : children)
        DestroyEntity(child);
    m_customizer->SetParent(*this, e, Entity(), StringHash(0u));
    if (m_store.DestroyEntity(e))
        m_entityCount.fetch_sub(1, std::memory_order_relaxed);
}

void* World::AddComponent(Entity e, std::int32_t componentId, void* value, bool move) {
    if (!IsAlive(e))
        return nullptr;
    return m_store.AddComponentValue(e, componentId, value, move);
}

void World::SetParent(Entity child, Entity parent) { m_customizer->SetParent(*this, child, parent, StringHash(0u)); }

void World::SetParentWithAttachment(Entity child, Entity parent, StringHash attachment) {
    m_customizer->SetParent(*this, child, parent, attachment);
}

void World::DetachFromParent(Entity e) { m_customizer->SetParent(*this, e, Entity(), StringHash(0u)); }

Entity World::GetParent(Entity e) { return m_customizer->GetParent(*this, e); }

void World::GetChildren(Entity e, Vector<Entity>& out, bool recursive) {
    m_customizer->GetChildren(*this, e, out, recursive);
}

void World::GetChildrenWithComponents(Entity e, Vector<Entity>& out, const ComponentMask& mask, bool recursive) {
    Vector<Entity> children;
    m_customizer->GetChildren(*this, e, children, recursive);
    Ecs::SortEntitiesByIndex(children);
    m_store.FilterEntities(out, children, mask);
}

Entity World::FindChildByName(Entity e, UtfStringView name, bool recursive) {
    const auto id = static_cast<std::int32_t>(m_store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<IdComponent>()));
    Vector<Entity> children;
    m_customizer->GetChildren(*this, e, children, recursive);
    Ecs::SortEntitiesByIndex(children);
    Vector<Entity> named;
    m_store.FilterEntities(named, children, ComponentMask::Of(static_cast<std::uint32_t>(id)));
    const StringHash wanted(name);
    for (Entity child : named) {
        const auto* component =
            static_cast<const IdComponent*>(m_store.GetComponent(child, id, ComponentAccess::Write));
        if (component && StringHash(UtfStringView(component->name)) == wanted)
            return child;
    }
    return Entity();
}

void World::FilterEntities(Vector<Entity>& out, const Vector<Entity>& in, const ComponentMask& mask) const {
    m_store.FilterEntities(out, in, mask);
}

void World::FindEntitiesWithComponents(Vector<Entity>& out, const ComponentMask& mask) const {
    m_store.GetEntitiesWithMask(out, mask);
}

void World::GetAllEntities(Vector<Entity>& out) const { m_store.GetEntities(out); }

void World::ForEachChangedComponent(std::int32_t componentId, EcsComponentVisitor visitor, std::uint32_t version) {
    m_store.ForEachChangedComponent(componentId, visitor, version);
}

} // namespace Vant
