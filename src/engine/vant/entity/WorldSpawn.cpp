#include <cstdint>
#include <new>
#include <string>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityBlueprintResourcePlugin.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldStatistics.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/resource/ResourceHandle.h"

namespace Vant {

namespace {

constexpr const char* kWorldSpawnLocation = "engine/vant/entity/World";

void LogSpawnMessage(const std::string& text) {
    if (IsLoggingEnabled())
        Log(text.c_str(), kWorldSpawnLocation);
}

std::string SpawnEntityText(Entity e) { return std::to_string(e.GetHandle()); }

std::int32_t WorldSpawnIdOf(Ecs& store, TypeHash hash) {
    return static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(hash));
}

// The entity's transform component, added with identity transforms (and announced) when it has none.
TransformComponent* GetOrAddTransform(Ecs& store, Entity e, bool& added) {
    added = false;
    const std::int32_t id = WorldSpawnIdOf(store, TypeHashOf<TransformComponent>());
    if (auto* existing = static_cast<TransformComponent*>(store.GetComponent(e, id, ComponentAccess::Write)))
        return existing;
    void* slot = store.AddComponent(e, id);
    if (!slot)
        return nullptr;
    auto* transform = ::new (slot) TransformComponent();
    added = true;
    if (const ComponentManagerBase* manager = store.GetComponentManager(id))
        manager->OnComponentCreated(e, id, transform);
    return transform;
}

Entity WorldSpawnNoParent() { return Entity(); }

} // namespace

Entity World::SpawnEntity(const Math::Transform& transform) {
    const Entity e = CreateEntity();
    if (!IsAlive(e)) {
        Vector<Entity> all;
        m_store.GetEntities(all);
        LogSpawnMessage("SpawnEntity: entity is not alive : " + SpawnEntityText(e));
        LogSpawnMessage("SpawnEntity: entity count with non-empty signature " + std::to_string(all.size()));
        LogSpawnMessage("SpawnEntity: all entity counter : " + std::to_string(GetEntityCount()));
        if (IsLoggingEnabled())
            LogSpawnMessage(GetWorldStatisticsText(*this).c_str());
        return e;
    }
    const std::int32_t id = WorldSpawnIdOf(m_store, TypeHashOf<TransformComponent>());
    TransformComponent* component = nullptr;
    if (void* slot = m_store.AddComponent(e, id)) {
        component = ::new (slot) TransformComponent();
        if (const ComponentManagerBase* manager = m_store.GetComponentManager(id))
            manager->OnComponentCreated(e, id, component);
    } else {
        if (m_store.GetComponent(e, id, ComponentAccess::Read))
            LogSpawnMessage("Entity " + SpawnEntityText(e) + " returned transform component ");
        if (m_store.GetSignature(e).Test(static_cast<std::uint32_t>(id)))
            LogSpawnMessage("SpawnEntity - create failed because entity " + SpawnEntityText(e) +
                            " has transform component");
        // Without a transform component (no manager filed for it) the entity stays, unplaced.
        return e;
    }
    component->local = transform;
    UpdateWorldTransform(e);
    return e;
}

void World::ApplyBlueprintOrFallback(Entity e, const SharedPtr<EntityBlueprint>& blueprint, StringHash name,
                                     const ComponentMask& mask) {
    if (blueprint) {
        ApplyTemplate(e, *blueprint, mask, true, nullptr);
        return;
    }
    SharedPtr<EntityBlueprint> fallback = FindEntityBlueprint(StringHash("error"));
    if (!fallback) {
        LogSpawnMessage("ERROR: blueprint " + std::to_string(name.GetHash()) +
                        " not found and no blueprint \"error\" to stand in; entity " + SpawnEntityText(e) +
                        " gets no components from it");
        return;
    }
    LogSpawnMessage("Blueprint " + std::to_string(name.GetHash()) + " not found; spawning \"error\" in its place");
    ApplyTemplate(e, *fallback, mask, true, nullptr);
}

Entity World::SpawnEntityFromBlueprint(StringHash blueprint, const Math::Transform& transform,
                                       const ComponentMask& mask) {
    SharedPtr<EntityBlueprint> found = FindEntityBlueprint(blueprint);
    const Entity e = SpawnEntity(transform);
    ApplyBlueprintOrFallback(e, found, blueprint, mask);
    return e;
}

Entity World::SpawnEntityFromBlueprint(const BlueprintHandle& blueprint, const Math::Transform& transform,
                                       const ComponentMask& mask) {
    BlueprintHandle handle = blueprint;
    SharedPtr<EntityBlueprint> found = ResolveBlueprintHandle(handle);
    const Entity e = SpawnEntity(transform);
    ApplyBlueprintOrFallback(e, found, handle.GetNameHash(), mask);
    return e;
}

Entity World::SpawnEntityFromTemplate(const EntityTemplate& source, const Math::Transform& transform,
                                      const ComponentMask& mask) {
    const Entity e = SpawnEntity(transform);
    ApplyTemplate(e, source, mask, true, nullptr);
    return e;
}

Entity World::SpawnEntityAtTarget(Entity target, const Math::Transform& local) {
    const Entity e = CreateEntity();
    bool added = false;
    if (!IsAlive(e) || !GetOrAddTransform(m_store, e, added))
        return e;
    Transform frame = Transform::Identity();
    if (!target.IsValid() || !IsAlive(target)) {
        // No frame to start from: placed at `local` rather than ending the process.
        LogSpawnMessage("ERROR: SpawnEntityAtTarget: target " + SpawnEntityText(target) +
                        " is not alive; entity placed at its local transform");
    } else if (const TransformComponent* frameSource = GetOrAddTransform(m_store, target, added)) {
        frame = frameSource->world;
    }
    SetWorldTransform(e, Transform::Combine(frame, local));
    UpdateWorldTransform(e);
    return e;
}

Entity World::SpawnEntityAtTarget(StringHash blueprint, Entity target, const Math::Transform& local) {
    SharedPtr<EntityBlueprint> found = FindEntityBlueprint(blueprint);
    const Entity e = SpawnEntityAtTarget(target, local);
    ApplyBlueprintOrFallback(e, found, blueprint, ComponentMask::Full());
    return e;
}

Entity World::SpawnEntityAtTarget(const BlueprintHandle& blueprint, const ComponentMask& mask, Entity target,
                                  const Math::Transform& local) {
    BlueprintHandle handle = blueprint;
    SharedPtr<EntityBlueprint> found = ResolveBlueprintHandle(handle);
    const Entity e = SpawnEntityAtTarget(target, local);
    ApplyBlueprintOrFallback(e, found, handle.GetNameHash(), mask);
    return e;
}

Entity World::SpawnEntityAtBone(Entity target, StringHash bone, const Math::Transform& local) {
    const Entity e = CreateEntity();
    bool added = false;
    if (!IsAlive(e) || !GetOrAddTransform(m_store, e, added))
        return e;
    Transform frame = Transform::Identity();
    const TransformComponent* targetTransform = nullptr;
    if (IsAlive(target))
        targetTransform = static_cast<const TransformComponent*>(m_store.GetComponent(
            target, WorldSpawnIdOf(m_store, TypeHashOf<TransformComponent>()), ComponentAccess::Read));
    if (targetTransform)
        frame = targetTransform->world;
    const auto* skeleton =
        IsAlive(target) ? static_cast<const SkeletonComponent*>(m_store.GetComponent(
                              target, WorldSpawnIdOf(m_store, TypeHashOf<SkeletonComponent>()), ComponentAccess::Write))
                        : nullptr;
    const SkeletonComponent::Bone* found = skeleton ? skeleton->GetBone(skeleton->FindBoneIndex(bone)) : nullptr;
    if (found) {
        // Bones are relative to their owner, as parenting to a bone takes them.
        frame = Transform::Combine(frame, found->model);
    } else {
        LogSpawnMessage("ERROR: SpawnEntityAtBone: target " + SpawnEntityText(target) + " has no bone " +
                        std::to_string(bone.GetHash()) + "; entity placed relative to the target");
    }
    SetWorldTransform(e, Transform::Combine(frame, local));
    UpdateWorldTransform(e);
    return e;
}

Entity World::SpawnEntityAtBone(StringHash blueprint, Entity target, StringHash bone, const Math::Transform& local) {
    SharedPtr<EntityBlueprint> found = FindEntityBlueprint(blueprint);
    const Entity e = SpawnEntityAtBone(target, bone, local);
    ApplyBlueprintOrFallback(e, found, blueprint, ComponentMask::Full());
    return e;
}

Entity World::SpawnEntityAtBone(const BlueprintHandle& blueprint, const ComponentMask& mask, Entity target,
                                StringHash bone, const Math::Transform& local) {
    BlueprintHandle handle = blueprint;
    SharedPtr<EntityBlueprint> found = ResolveBlueprintHandle(handle);
    const Entity e = SpawnEntityAtBone(target, bone, local);
    ApplyBlueprintOrFallback(e, found, handle.GetNameHash(), mask);
    return e;
}

Entity World::SpawnChildEntity(Entity parent, StringHash attachment, const Math::Transform& transform) {
    const Entity e = SpawnEntity(transform);
    m_customizer->SetParent(*this, e, parent, attachment);
    return e;
}

Entity World::SpawnChildEntity(StringHash blueprint, Entity parent, const Math::Transform& transform,
                               const ComponentMask& mask) {
    return SpawnChildEntity(blueprint, parent, StringHash(0u), transform, mask);
}

Entity World::SpawnChildEntity(StringHash blueprint, Entity parent, StringHash attachment,
                               const Math::Transform& transform, const ComponentMask& mask) {
    SharedPtr<EntityBlueprint> found = FindEntityBlueprint(blueprint);
    const Entity e = SpawnChildEntity(parent, attachment, transform);
    ApplyBlueprintOrFallback(e, found, blueprint, mask);
    return e;
}

Entity World::SpawnChildEntity(const BlueprintHandle& blueprint, Entity parent, StringHash attachment,
                               const Math::Transform& transform, const ComponentMask& mask) {
    BlueprintHandle handle = blueprint;
    SharedPtr<EntityBlueprint> found = ResolveBlueprintHandle(handle);
    const Entity e = SpawnChildEntity(parent, attachment, transform);
    ApplyBlueprintOrFallback(e, found, handle.GetNameHash(), mask);
    return e;
}

Entity World::SpawnChildEntityFromTemplate(const EntityTemplate& source, Entity parent,
                                           const Math::Transform& transform, const ComponentMask& mask) {
    return SpawnChildEntityFromTemplate(source, parent, StringHash(0u), transform, mask);
}

Entity World::SpawnChildEntityFromTemplate(const EntityTemplate& source, Entity parent, StringHash attachment,
                                           const Math::Transform& transform, const ComponentMask& mask) {
    const Entity e = SpawnChildEntity(parent, attachment, transform);
    ApplyTemplate(e, source, mask, true, nullptr);
    return e;
}

Entity World::CreateEntityFromBlueprint(StringHash blueprint, const ComponentMask& mask) {
    SharedPtr<EntityBlueprint> found = FindEntityBlueprint(blueprint);
    if (!found)
        return WorldSpawnNoParent();
    const Entity e = CreateEntity();
    ApplyTemplate(e, *found, mask, true, nullptr);
    return e;
}

Entity World::CreateEntityFromBlueprint(const BlueprintHandle& blueprint, const ComponentMask& mask) {
    BlueprintHandle handle = blueprint;
    SharedPtr<EntityBlueprint> found = ResolveBlueprintHandle(handle);
    if (!found)
        return WorldSpawnNoParent();
    const Entity e = CreateEntity();
    ApplyTemplate(e, *found, mask, true, nullptr);
    return e;
}

void World::ApplyTemplate(Entity e, const EntityTemplate& source, const ComponentMask& mask, bool withChildren,
                          ChildMaskOverride* childMask) {
    const ComponentSerializer& serializer = *m_serializer;
    ComponentMask signature = m_store.GetSignature(e);
    ComponentMask applied;
    const EntityTemplate::RemovedList& removed = source.GetRemovedList();
    for (const CompContainer::Entry& entry : source.GetComponents()) {
        if (removed.find(entry.hash) != removed.end() || !serializer.IsAddedByWorld(entry.hash))
            continue;
        const std::int32_t id = serializer.GetComponentId(entry.hash);
        ComponentMask::Of(static_cast<std::uint32_t>(id));
        if (!mask.Test(static_cast<std::uint32_t>(id)))
            continue;
        signature.Set(static_cast<std::uint32_t>(id));
        applied.Set(static_cast<std::uint32_t>(id));
    }
    m_store.ApplySignature(e, signature);

    const Vector<ComponentSerializer::Entry>& entries = serializer.GetEntries();
    for (const std::int32_t id : m_store.GetRegistrationOrder()) {
        if (!mask.Test(static_cast<std::uint32_t>(id)))
            continue;
        // An id filed in the store but never given to the serializer has nothing to fill from.
        if (static_cast<std::size_t>(id) < entries.size() && entries[static_cast<std::size_t>(id)].unpack)
            serializer.Unpack(id, e, *this, const_cast<EntityTemplate&>(source));
        if (!applied.Test(static_cast<std::uint32_t>(id)))
            continue;
        const ComponentManagerBase* manager = m_store.GetComponentManager(id);
        void* data = m_store.GetComponent(e, id, ComponentAccess::Read);
        if (manager && data)
            manager->OnComponentCreated(e, id, data);
    }

    if (withChildren) {
        Vector<SharedPtr<EntityTemplate>> children;
        source.GetChildren(children, true);
        const ComponentMask& childMaskValue = childMask && childMask->present ? childMask->mask : mask;
        for (const SharedPtr<EntityTemplate>& child : children) {
            if (!child)
                continue;
            const Entity created = CreateEntity();
            m_customizer->AttachFromTemplate(*this, created, e, *child);
            ApplyTemplate(created, *child, childMaskValue, true, nullptr);
        }
    }
    if (childMask)
        childMask->present = false;
}

ComponentMask World::GetTemplateMask(const EntityTemplate& source) const {
    ComponentMask mask;
    for (const CompContainer::Entry& entry : source.GetComponents())
        mask.Set(static_cast<std::uint32_t>(m_serializer->GetComponentId(entry.hash)));
    return mask;
}

void World::CreateTemplateFromEntity(EntityTemplate& out, Entity e, const ComponentMask& mask, EntityChildFilter filter,
                                     bool stripBaseValues) {
    const Vector<ComponentSerializer::Entry>& entries = m_serializer->GetEntries();
    for (const std::int32_t id : m_store.GetRegistrationOrder()) {
        if (!mask.Test(static_cast<std::uint32_t>(id)))
            continue;
        if (static_cast<std::size_t>(id) < entries.size() && entries[static_cast<std::size_t>(id)].pack)
            m_serializer->Pack(id, e, *this, out);
    }
    if (stripBaseValues)
        out.StripComponentsEqualToBases();
    Vector<Entity> children;
    m_customizer->GetChildren(*this, e, children, false);
    for (const Entity child : children) {
        if (filter(child))
            continue;
        EntityTemplate captured;
        CreateTemplateFromEntity(captured, child, mask, filter, true);
        out.AddChild(captured);
    }
}

void World::CreateTemplateFromEntity(EntityTemplate& out, Entity e, const ComponentMask& mask) {
    CreateTemplateFromEntity(out, e, mask, EntityChildFilter{}, true);
}

} // namespace Vant
