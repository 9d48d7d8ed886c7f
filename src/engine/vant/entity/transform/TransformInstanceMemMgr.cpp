#include "engine/vant/entity/transform/TransformInstanceMemMgr.h"

#include <string>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/math/Transform.h"

namespace Vant {

namespace {

constexpr const char* kInstanceStoreLocation = "engine/vant/entity/transform/TransformInstanceMemMgr";

void LogRefusedParent(const char* why, TransformInstance key, TransformInstance parent) {
    if (!IsLoggingEnabled())
        return;
    const std::string message = std::string("ERROR: transform parent refused: ") + why + " (instance " +
                                std::to_string(key.value) + ", parent " + std::to_string(parent.value) + ")";
    Log(message.c_str(), kInstanceStoreLocation);
}

} // namespace

TransformListener::~TransformListener() = default;

TransformInstanceMemMgr::TransformInstanceMemMgr() {
    EnsureLevel(1);
    // Entry 0 of level 1 never holds an entity, so that no real key is the bare level.
    m_levels[1]->AddEntry(Entity());
}

TransformInstanceMemMgr::~TransformInstanceMemMgr() {
    m_listeners.clear();
    for (UniquePtr<SoATransformComponentMemMgr>& level : m_levels)
        level->Release();
}

void TransformInstanceMemMgr::EnsureLevel(std::uint32_t level) {
    if (level > TransformInstance::kMaxLevel)
        level = TransformInstance::kMaxLevel;
    while (m_levels.size() <= level) {
        UniquePtr<SoATransformComponentMemMgr> store = MakeUnique<SoATransformComponentMemMgr>(GetAllocatorCore());
        store->Allocate(SoATransformComponentMemMgr::kInitialGroups);
        store->SetListener(this);
        store->SetLevel(static_cast<std::uint32_t>(m_levels.size()));
        m_levels.push_back(std::move(store));
    }
}

TransformInstance TransformInstanceMemMgr::AddInstance(std::uint32_t level, Entity entity) {
    EnsureLevel(level);
    SoATransformComponentMemMgr& store = *m_levels[level];
    return store.KeyOf(store.AddEntry(entity));
}

std::uint32_t TransformInstanceMemMgr::GetTotalCount() const {
    std::uint32_t total = 0;
    for (const UniquePtr<SoATransformComponentMemMgr>& level : m_levels)
        total += level->GetCount();
    return total;
}

void TransformInstanceMemMgr::SetLocalTransform(TransformInstance key, const Math::Transform& transform) {
    SoATransformComponentMemMgr& store = *m_levels[key.GetLevel()];
    store.SetLocal(key.GetIndex(), transform);
    store.SetDirty(key.GetIndex());
}

void TransformInstanceMemMgr::SetWorldTransform(TransformInstance key, const Math::Transform& transform) {
    SoATransformComponentMemMgr& store = *m_levels[key.GetLevel()];
    store.SetWorld(key.GetIndex(), transform);
    store.SetDirty(key.GetIndex());
}

void TransformInstanceMemMgr::GetLocalTransform(TransformInstance key, Math::Transform& out) const {
    m_levels[key.GetLevel()]->GetLocal(key.GetIndex(), out);
}

void TransformInstanceMemMgr::GetWorldTransform(TransformInstance key, Math::Transform& out) const {
    m_levels[key.GetLevel()]->GetWorld(key.GetIndex(), out);
}

void TransformInstanceMemMgr::LinkChild(TransformInstance parent, TransformInstance child) {
    if (!parent.IsValid())
        return;
    const TransformInstance first = GetFirstChild(parent);
    if (first.IsValid())
        Data(child).nextSibling[child.GetIndex()] = first;
    Data(parent).firstChild[parent.GetIndex()] = child;
}

std::uint32_t TransformInstanceMemMgr::GetSubtreeHeight(TransformInstance key) const {
    std::uint32_t height = 0;
    for (TransformInstance c = GetFirstChild(key); c.IsValid(); c = GetNextSibling(c)) {
        const std::uint32_t below = GetSubtreeHeight(c) + 1;
        if (below > height)
            height = below;
    }
    return height;
}

TransformInstance TransformInstanceMemMgr::MoveInstance(TransformInstance key, TransformInstance parent) {
    const std::uint32_t level = (parent.GetLevel() + 1) % (TransformInstance::kMaxLevel + 1);
    EnsureLevel(level);
    SoATransformComponentMemMgr& store = *m_levels[level];
    const std::uint32_t index = store.AddEntry(Entity());
    const TransformInstance moved = store.KeyOf(index);
    store.CopyEntry(index, *m_levels[key.GetLevel()], key.GetIndex());
    SoATransformComponent& data = store.GetData();
    data.firstChild[index] = TransformInstance();
    data.nextSibling[index] = TransformInstance();
    data.parent[index] = parent;

    // The old entries do not change while their copies are made, so the sibling chain stays valid.
    for (TransformInstance child = GetFirstChild(key); child.IsValid();) {
        const TransformInstance next = GetNextSibling(child);
        MoveInstance(child, moved);
        child = next;
    }

    LinkChild(parent, moved);
    const Entity entity = GetEntity(moved);
    for (TransformListener* listener : m_listeners)
        listener->OnInstanceMoved(entity, key, moved);
    return moved;
}

void TransformInstanceMemMgr::RemoveInstance(TransformInstance key) {
    while (GetFirstChild(key).IsValid())
        RemoveInstance(GetFirstChild(key));

    const TransformInstance parent = GetParent(key);
    if (parent.IsValid()) {
        const TransformInstance next = GetNextSibling(key);
        if (GetFirstChild(parent) == key) {
            Data(parent).firstChild[parent.GetIndex()] = next;
        } else {
            for (TransformInstance s = GetFirstChild(parent); s.IsValid(); s = GetNextSibling(s))
                if (GetNextSibling(s) == key) {
                    Data(s).nextSibling[s.GetIndex()] = next;
                    break;
                }
        }
    }
    m_levels[key.GetLevel()]->Remove(key.GetGroup(), key.GetSlot(), 1);
}

TransformInstance TransformInstanceMemMgr::SetParent(TransformInstance key, TransformInstance parent) {
    SetDirty(key);
    if (GetParent(key) == parent)
        return TransformInstance();
    // A parent inside the subtree would be removed with the old entries, taking the subtree with it.
    for (TransformInstance up = parent; up.IsValid(); up = GetParent(up))
        if (up == key) {
            LogRefusedParent("the parent lies in the instance's own subtree", key, parent);
            return TransformInstance();
        }
    if (parent.GetLevel() + 1 + GetSubtreeHeight(key) > TransformInstance::kMaxLevel) {
        LogRefusedParent("the hierarchy would be deeper than the last level", key, parent);
        return TransformInstance();
    }
    const TransformInstance moved = MoveInstance(key, parent);
    // Removing the old entries may fill a hole with the new entry; follow it.
    m_followed = moved;
    RemoveInstance(key);
    const TransformInstance result = m_followed;
    m_followed = TransformInstance();
    return result;
}

void TransformInstanceMemMgr::OnInstanceMoved(Entity entity, TransformInstance oldKey, TransformInstance newKey) {
    if (newKey.IsValid()) {
        if (m_followed == oldKey)
            m_followed = newKey;
        const TransformInstance parent = GetParent(newKey);
        if (parent.IsValid()) {
            if (GetFirstChild(parent) == oldKey) {
                Data(parent).firstChild[parent.GetIndex()] = newKey;
            } else {
                for (TransformInstance s = GetFirstChild(parent); s.IsValid(); s = GetNextSibling(s))
                    if (GetNextSibling(s) == oldKey) {
                        Data(s).nextSibling[s.GetIndex()] = newKey;
                        break;
                    }
            }
        }
        for (TransformInstance c = GetFirstChild(newKey); c.IsValid(); c = GetNextSibling(c))
            Data(c).parent[c.GetIndex()] = newKey;
    }
    for (TransformListener* listener : m_listeners)
        listener->OnInstanceMoved(entity, oldKey, newKey);
}

} // namespace Vant
