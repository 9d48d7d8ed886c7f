#pragma once

#include <atomic>
#include <cstdint>
#include <new>

#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

class System;
class World;

// Structural changes recorded by systems and played back against a world where nothing else
// touches it. Recording reserves records in 128 KiB pages without locks, from any thread; playback
// runs on one thread, the most recently added page first, each page's records in the order they
// were reserved (so records of one thread that span pages come back in another order).
// Adding and removing components are recorded so far.
class EntityCommandBuffer {
public:
    using Finalizer = void (*)(void* payload);

    // A buffer for a world (null: bound later with SetWorld), with no owning system.
    explicit EntityCommandBuffer(World* world);
    // A buffer for a system: the system's world, the system as owner.
    explicit EntityCommandBuffer(System* owner);
    // Releases the records (payloads finalized) without playing them back.
    ~EntityCommandBuffer();
    EntityCommandBuffer(const EntityCommandBuffer&) = delete;
    EntityCommandBuffer& operator=(const EntityCommandBuffer&) = delete;

    void SetWorld(World* world) { m_world = world; }
    World* GetWorld() const { return m_world; }
    System* GetOwner() const { return m_owner; }

    // True while nothing is recorded.
    bool IsEmpty() const { return m_head.load(std::memory_order_acquire) == nullptr; }

    // Records adding a T to the entity; the returned T, default-constructed in the record, is the
    // caller's to fill. The buffer must be bound to a world (T's id comes from its store).
    template <class T> T* AddComponent(Entity e) {
        void* payload = AllocateAddComponent(e, TypeHashOf<T>(), sizeof(T), &FinalizePayload<T>);
        return ::new (payload) T();
    }
    void RemoveComponent(Entity e, std::int32_t componentId);

    // Space for a record of `size` bytes, or null when it does not fit in a page.
    void* AllocateCommand(std::uint64_t size);
    // Plays every record back against the world and empties the buffer: a component is added only
    // to a live entity that lacks it, removed only from a live entity; payloads are finalized either
    // way.
    void Execute();

    static constexpr std::uint64_t kPageSize = 131072;

private:
    struct Page;

    template <class T> static void FinalizePayload(void* payload) { static_cast<T*>(payload)->~T(); }
    void* AllocateAddComponent(Entity e, TypeHash typeHash, std::uint32_t size, Finalizer finalizer);
    Page* TryReserve(std::uint64_t size, unsigned char*& out);
    // Walks the records; plays them back when `play`, finalizes payloads always; frees the pages.
    void Drain(bool play);

    std::atomic<Page*> m_head{nullptr};
    World* m_world;
    System* m_owner;
};

} // namespace Vant
