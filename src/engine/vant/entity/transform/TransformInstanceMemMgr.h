#pragma once

#include <cstdint>

#include "engine/vant/entity/transform/detail/SoATransformComponentMemMgr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Told of every key change of the transform store; a new key of 0 means the entry was removed.
class TransformListener {
public:
    virtual ~TransformListener();
    virtual void OnInstanceMoved(Entity entity, TransformInstance oldKey, TransformInstance newKey) = 0;
};

// The transform entries of a world, one store per hierarchy level (a root at level 1, a child one
// level below its parent). Keeps the first-child/next-sibling lists and parent keys consistent when
// entries move and forwards every move to its listeners. Not thread-safe except for the dirty bits.
class TransformInstanceMemMgr : public SoATransformComponentMemMgr::Listener {
public:
    TransformInstanceMemMgr();
    ~TransformInstanceMemMgr() override;
    TransformInstanceMemMgr(const TransformInstanceMemMgr&) = delete;
    TransformInstanceMemMgr& operator=(const TransformInstanceMemMgr&) = delete;

    // Creates the stores of every level up to `level` that does not exist yet.
    void EnsureLevel(std::uint32_t level);
    // A new entry for the entity at the level (ensured); its key. Nothing is linked.
    TransformInstance AddInstance(std::uint32_t level, Entity entity);

    // Write the local or world transform of the entry and set its dirty bit.
    void SetLocalTransform(TransformInstance key, const Math::Transform& transform);
    void SetWorldTransform(TransformInstance key, const Math::Transform& transform);
    // Copies the instance with its subtree under `parent` (0: as a root) and returns the new key;
    // the old entries stay for the caller to remove.
    TransformInstance MoveInstance(TransformInstance key, TransformInstance parent);
    // Removes the instance and its whole subtree.
    void RemoveInstance(TransformInstance key);
    // Sets the dirty bit; when the parent differs, moves the instance under it and removes the old
    // entries, returning the new key. 0 when nothing moved, and when the link is refused (logged):
    // a parent inside the instance's own subtree, or a subtree that would sink below the last level.
    TransformInstance SetParent(TransformInstance key, TransformInstance parent);

    // Repairs the links around a moved entry, then tells every listener.
    void OnInstanceMoved(Entity entity, TransformInstance oldKey, TransformInstance newKey) override;

    Vector<TransformListener*>& GetListeners() { return m_listeners; }
    std::uint32_t GetLevelCount() const { return static_cast<std::uint32_t>(m_levels.size()); }
    SoATransformComponentMemMgr& GetLevel(std::uint32_t level) { return *m_levels[level]; }
    const SoATransformComponentMemMgr& GetLevel(std::uint32_t level) const { return *m_levels[level]; }
    // Entries of every level, the reserved one included.
    std::uint32_t GetTotalCount() const;

    // Entry fields by key; the key must name a used entry.
    TransformInstance GetParent(TransformInstance key) const { return Data(key).parent[key.GetIndex()]; }
    TransformInstance GetFirstChild(TransformInstance key) const { return Data(key).firstChild[key.GetIndex()]; }
    TransformInstance GetNextSibling(TransformInstance key) const { return Data(key).nextSibling[key.GetIndex()]; }
    Entity GetEntity(TransformInstance key) const { return Data(key).entity[key.GetIndex()]; }
    bool IsDirty(TransformInstance key) const { return GetLevel(key.GetLevel()).IsDirty(key.GetIndex()); }
    void SetDirty(TransformInstance key) { GetLevel(key.GetLevel()).SetDirty(key.GetIndex()); }
    void GetLocalTransform(TransformInstance key, Math::Transform& out) const;
    void GetWorldTransform(TransformInstance key, Math::Transform& out) const;
    // Links `child` as the first child of `parent` (a parent of level 0 links nothing).
    void LinkChild(TransformInstance parent, TransformInstance child);
    // How many levels the subtree spans below the instance (0 for a leaf).
    std::uint32_t GetSubtreeHeight(TransformInstance key) const;

private:
    SoATransformComponent& Data(TransformInstance key) { return m_levels[key.GetLevel()]->GetData(); }
    const SoATransformComponent& Data(TransformInstance key) const { return m_levels[key.GetLevel()]->GetData(); }

    Vector<UniquePtr<SoATransformComponentMemMgr>> m_levels;
    Vector<TransformListener*> m_listeners;
    // The key SetParent hands back, kept current while the old entries are removed.
    TransformInstance m_followed;
};

} // namespace Vant
