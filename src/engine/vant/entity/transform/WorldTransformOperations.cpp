#include <cstdint>
#include <string>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

namespace {

constexpr const char* kWorldTransformLocation = "engine/vant/entity/transform/WorldTransformOperations";
constexpr float kWorldTransformEpsilon = 1.1920929e-7f;

template <class T> T* WorldTransformComponentOf(Ecs& store, Entity e, ComponentAccess access) {
    if (!e.IsValid())
        return nullptr;
    const auto id = static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<T>()));
    return static_cast<T*>(store.GetComponent(e, id, access));
}

// The frame a child's local transform is relative to: the parent's world transform, through the
// named bone when the parent's skeleton has it. False when the parent has no transform.
bool ParentFrameOfLink(Ecs& store, const ParentComponent& link, Transform& frame) {
    const auto* parentTransform =
        WorldTransformComponentOf<TransformComponent>(store, link.parent, ComponentAccess::Read);
    if (!parentTransform)
        return false;
    frame = parentTransform->world;
    if (!link.attachment.empty())
        if (const auto* skeleton =
                WorldTransformComponentOf<SkeletonComponent>(store, link.parent, ComponentAccess::Read))
            if (const SkeletonComponent::Bone* bone =
                    skeleton->GetBone(skeleton->FindBoneIndex(StringHash(UtfStringView(link.attachment)))))
                frame = Transform::Combine(frame, bone->model);
    return true;
}

void LogParentLoop(Entity e) {
    if (!IsLoggingEnabled())
        return;
    const std::string message =
        "ERROR: the parent chain of entity " + std::to_string(e.GetHandle()) + " loops; its transform is left as it is";
    Log(message.c_str(), kWorldTransformLocation);
}

} // namespace

void World::ComputeWorldTransform(TransformComponent& transform, const ParentComponent* parent) {
    // The ancestors with a transform, nearest first; a chain longer than the entity table loops.
    Vector<Entity> chain;
    const std::uint32_t bound = m_store.GetEntityTableSize() + 1;
    for (const ParentComponent* link = parent; link;) {
        const Entity up = link->parent;
        if (!WorldTransformComponentOf<TransformComponent>(m_store, up, ComponentAccess::Read))
            break;
        if (chain.size() > bound) {
            LogParentLoop(up);
            return;
        }
        chain.push_back(up);
        link = WorldTransformComponentOf<ParentComponent>(m_store, up, ComponentAccess::Read);
    }
    // From the top-most ancestor down, each from its own parent.
    for (std::size_t i = chain.size(); i-- > 0;) {
        auto* ancestor = WorldTransformComponentOf<TransformComponent>(m_store, chain[i], ComponentAccess::Write);
        const auto* link = WorldTransformComponentOf<ParentComponent>(m_store, chain[i], ComponentAccess::Read);
        Transform frame;
        ancestor->world = link && ParentFrameOfLink(m_store, *link, frame) ? Transform::Combine(frame, ancestor->local)
                                                                           : ancestor->local;
    }
    Transform frame;
    transform.world = parent && ParentFrameOfLink(m_store, *parent, frame) ? Transform::Combine(frame, transform.local)
                                                                           : transform.local;
}

std::pair<TransformComponent*, const ParentComponent*> World::GetTransformAndParent(Entity e) {
    if (!e.IsValid())
        return {nullptr, nullptr};
    return {WorldTransformComponentOf<TransformComponent>(m_store, e, ComponentAccess::Write),
            WorldTransformComponentOf<ParentComponent>(m_store, e, ComponentAccess::Read)};
}

void World::UpdateWorldTransform(Entity e) {
    if (!WorldTransformComponentOf<TransformComponent>(m_store, e, ComponentAccess::Read))
        return;
    const auto [transform, parent] = GetTransformAndParent(e);
    ComputeWorldTransform(*transform, parent);
}

void World::GetWorldTransform(Entity e, Math::Transform& out) {
    UpdateWorldTransform(e);
    if (const auto* transform = WorldTransformComponentOf<TransformComponent>(m_store, e, ComponentAccess::Read))
        out = transform->world;
}

void World::UpdateChildrenWorldTransforms(Entity e) {
    Vector<Entity> children;
    GetChildren(e, children, false);
    for (Entity child : children) {
        UpdateWorldTransform(child);
        UpdateChildrenWorldTransforms(child);
    }
}

void World::SetWorldTransform(Entity e, const Math::Transform& world) {
    if (!WorldTransformComponentOf<TransformComponent>(m_store, e, ComponentAccess::Read))
        return;
    Transform frame;
    bool parented = false;
    if (const auto* link = WorldTransformComponentOf<ParentComponent>(m_store, e, ComponentAccess::Read)) {
        UpdateWorldTransform(link->parent);
        parented = ParentFrameOfLink(m_store, *link, frame);
    }
    auto* transform = WorldTransformComponentOf<TransformComponent>(m_store, e, ComponentAccess::Write);
    // The world part follows at the next update.
    transform->local = parented ? Transform::Relative(frame, world) : world;
}

void World::LookAt(Entity e, const Math::Vector3& target) {
    if (!WorldTransformComponentOf<TransformComponent>(m_store, e, ComponentAccess::Read))
        return;
    UpdateWorldTransform(e);
    auto* transform = WorldTransformComponentOf<TransformComponent>(m_store, e, ComponentAccess::Write);
    Math::Vector3 direction = target - transform->world.position;
    const float length = direction.Length();
    if (length > kWorldTransformEpsilon)
        direction = direction * (1.0f / length);
    if (const auto* parent =
            WorldTransformComponentOf<TransformComponent>(m_store, GetParent(e), ComponentAccess::Read))
        direction = parent->world.orientation.Conjugate() * direction;
    transform->local.SetDirection(direction);
}

} // namespace Vant
