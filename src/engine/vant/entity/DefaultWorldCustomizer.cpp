#include "engine/vant/entity/DefaultWorldCustomizer.h"

#include <cstddef>
#include <string>

#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

namespace {

constexpr const char* kHierarchyLocation = "engine/vant/entity/DefaultWorldCustomizer";

template <class T> T* FindHierarchyComponent(World& world, Entity e, ComponentAccess access) {
    Ecs& store = world.GetEcs();
    const auto id = static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<T>()));
    return static_cast<T*>(store.GetComponent(e, id, access));
}

// Files a manager for the type on first use; the created observers run for a new component.
template <class T> T* GetOrAddHierarchyComponent(World& world, Entity e) {
    if (T* found = FindHierarchyComponent<T>(world, e, ComponentAccess::Write))
        return found;
    Ecs& store = world.GetEcs();
    const std::int32_t id = store.RegisterComponentType(TypeHashOf<T>());
    return id < 0 ? nullptr : static_cast<T*>(store.AddComponentDefault(e, id));
}

// FNV-1a over the bytes, each sign-extended, as attachment names are hashed.
StringHash HashAttachmentName(const UtfString& text) {
    std::uint32_t hash = 0x811C9DC5u;
    for (const char* p = text.begin(); p != text.end(); ++p) {
        hash ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
        hash *= 16777619u;
    }
    return StringHash(hash);
}

} // namespace

void WorldEntityHierarchy::AddChild(Entity parent, Entity child) { children[parent.GetHandle()].push_back(child); }

void WorldEntityHierarchy::RemoveChild(Entity parent, Entity child) {
    const auto entry = children.find(parent.GetHandle());
    if (entry == children.end())
        return;
    Vector<Entity>& list = entry->second;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == child) {
            list.erase(it);
            break;
        }
    if (list.empty())
        children.erase(entry);
}

void WorldEntityHierarchy::GetChildren(Entity parent, Vector<Entity>& out, bool recursive) const {
    const auto entry = children.find(parent.GetHandle());
    if (entry == children.end())
        return;
    if (recursive)
        for (Entity child : entry->second)
            GetChildren(child, out, true);
    out.insert(out.end(), entry->second.begin(), entry->second.end());
}

void DefaultWorldCustomizer::Attach(World& world) {
    TypeRegistry& registry = *TypeRegistry::GetInstance();
    RegisterWorldEntityHierarchyType(registry);
    RegisterHierarchyComponentTypes(registry);
    SingletonSet& set = world.GetEcs().GetSingletons().set;
    const Type* type = registry.FindType(TypeHashOf<WorldEntityHierarchy>());
    auto found = set.find(TypeInstanceHolder(*type));
    if (found == set.end() || found->IsEmpty()) {
        if (found != set.end())
            set.erase(found);
        found = set.insert(TypeInstanceHolder(*type)).first;
    }
    m_hierarchy = static_cast<WorldEntityHierarchy*>(found->GetData());
}

void DefaultWorldCustomizer::SetParent(World& world, Entity child, Entity parent, StringHash attachment) {
    if (!m_hierarchy)
        Attach(world);
    const bool childAlive = world.IsAlive(child);
    if (parent.IsValid()) {
        // A dead child cannot hold its side of the link: nothing is recorded for it.
        if (!childAlive)
            return;
        // Walking up from the parent must not meet the child, or the hierarchy would loop.
        std::int32_t steps = 0;
        for (Entity up = parent; up.IsValid() && steps <= world.GetEntityCount() + 1; ++steps) {
            if (up == child) {
                if (IsLoggingEnabled()) {
                    const std::string message = "ERROR: SetParent refused: entity " +
                                                std::to_string(child.GetHandle()) + " would become its own ancestor";
                    Log(message.c_str(), kHierarchyLocation);
                }
                return;
            }
            const ParentComponent* link = FindHierarchyComponent<ParentComponent>(world, up, ComponentAccess::Read);
            up = link ? link->parent : Entity();
        }
    }

    if (childAlive)
        GetOrAddHierarchyComponent<TransformComponent>(world, child);
    if (const ParentComponent* old = FindHierarchyComponent<ParentComponent>(world, child, ComponentAccess::Read))
        m_hierarchy->RemoveChild(old->parent, child);

    if (!parent.IsValid()) {
        Ecs& store = world.GetEcs();
        const auto id =
            static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<ParentComponent>()));
        ComponentMask signature = store.GetSignature(child);
        if (childAlive && signature.Test(static_cast<std::uint32_t>(id))) {
            signature.Reset(static_cast<std::uint32_t>(id));
            store.SetSignature(child, signature);
        }
    } else {
        if (world.IsAlive(parent))
            GetOrAddHierarchyComponent<TransformComponent>(world, parent);
        bool linked = false;
        if (!attachment.IsEmpty()) {
            const auto* skeleton = FindHierarchyComponent<SkeletonComponent>(world, parent, ComponentAccess::Read);
            const SkeletonComponent::Bone* bone =
                skeleton ? skeleton->GetBone(skeleton->FindBoneIndex(attachment)) : nullptr;
            if (bone) {
                const UtfString boneName = bone->name; // the add below may move the parent's row
                if (ParentComponent* link = GetOrAddHierarchyComponent<ParentComponent>(world, child)) {
                    link->parent = parent;
                    link->attachment = boneName;
                    m_hierarchy->AddChild(parent, child);
                }
                linked = true;
            } else if (ParentComponent* link =
                           FindHierarchyComponent<ParentComponent>(world, child, ComponentAccess::Write)) {
                // No skeleton, or no bone of that name: attached without a bone.
                link->attachment = UtfString();
            }
        }
        if (!linked)
            if (ParentComponent* link = GetOrAddHierarchyComponent<ParentComponent>(world, child)) {
                link->parent = parent;
                m_hierarchy->AddChild(parent, child);
            }
    }
    world.UpdateWorldTransform(child);
}

void DefaultWorldCustomizer::AttachFromTemplate(World& world, Entity child, Entity parent,
                                                const EntityTemplate& childTemplate) {
    StringHash hash(0u);
    if (const auto* desc =
            static_cast<const AttachmentDesc*>(childTemplate.FindComponent(TypeHashOf<AttachmentDesc>(), true)))
        hash = HashAttachmentName(desc->attachment);
    if (const auto* link =
            static_cast<const ParentComponent*>(childTemplate.FindComponent(TypeHashOf<ParentComponent>(), true)))
        hash = HashAttachmentName(link->attachment);
    SetParent(world, child, parent, hash);
}

void DefaultWorldCustomizer::GetChildren(World& world, Entity entity, Vector<Entity>& out, bool recursive) {
    if (!m_hierarchy)
        Attach(world);
    m_hierarchy->GetChildren(entity, out, recursive);
}

Entity DefaultWorldCustomizer::GetParent(World& world, Entity entity) {
    const ParentComponent* link = FindHierarchyComponent<ParentComponent>(world, entity, ComponentAccess::Read);
    return link ? link->parent : Entity();
}

void DefaultWorldCustomizer::FilterEntitiesByType(World& world, Vector<Entity>& out, const Vector<Entity>& in,
                                                  std::uint64_t mask) {
    world.FilterEntitiesByType(out, in, mask);
}

void DefaultWorldCustomizer::FindEntitiesByType(World& world, Vector<Entity>& out, std::uint64_t mask) {
    world.FindEntitiesByType(out, mask);
}

void RegisterWorldEntityHierarchyType(TypeRegistry& registry) {
    Type* type = registry.GetType<WorldEntityHierarchy>();
    // The member map makes the record non-standard-layout; it has no bases and no virtual members, so
    // the compiler's offset is exact.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t kDummyOffset = offsetof(WorldEntityHierarchy, dummy);
#pragma GCC diagnostic pop
    if (type->GetFields().empty())
        type->AddField<std::int32_t>("dummy", static_cast<std::int32_t>(kDummyOffset));
}

} // namespace Vant
