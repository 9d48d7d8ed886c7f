#pragma once

#include <atomic>

namespace Vant {

class System;
class World;

// Structural changes recorded by systems and played back against a world where nothing else
// touches it. This holds the binding only: the world that playback changes and the system the
// buffer was made for; recording and playback come with the buffer's pages.
class EntityCommandBuffer {
public:
    // A buffer for a world (null: bound later with SetWorld), with no owning system.
    explicit EntityCommandBuffer(World* world);
    // A buffer for a system: the system's world, the system as owner.
    explicit EntityCommandBuffer(System* owner);
    ~EntityCommandBuffer();
    EntityCommandBuffer(const EntityCommandBuffer&) = delete;
    EntityCommandBuffer& operator=(const EntityCommandBuffer&) = delete;

    void SetWorld(World* world) { m_world = world; }
    World* GetWorld() const { return m_world; }
    System* GetOwner() const { return m_owner; }

    // True while nothing is recorded.
    bool IsEmpty() const { return m_head.load(std::memory_order_acquire) == nullptr; }

private:
    struct Page;

    std::atomic<Page*> m_head{nullptr};
    World* m_world;
    System* m_owner;
};

} // namespace Vant
