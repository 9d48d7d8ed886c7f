#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

class System;
class World;

// Structural changes recorded by systems and played back against a world where nothing else
// touches it. Recording is lock-free (any thread); playback runs on one thread and empties the
// buffer. Records lie in 128 KiB pages; playback goes from the newest page to the oldest and through
// each page in reservation order, so records from one thread that span pages are reordered across
// the page boundary.
class EntityCommandBuffer {
public:
    static constexpr std::size_t kPageSize = 131072;
    using Finalizer = void (*)(void* payload);

    // A buffer for a world (null: bound later with SetWorld), with no owning system.
    explicit EntityCommandBuffer(World* world);
    // A buffer for a system: the system's world, the system as owner.
    explicit EntityCommandBuffer(System* owner);
    // Releases what is recorded without playing it back.
    ~EntityCommandBuffer();
    EntityCommandBuffer(const EntityCommandBuffer&) = delete;
    EntityCommandBuffer& operator=(const EntityCommandBuffer&) = delete;

    void SetWorld(World* world) { m_world = world; }
    World* GetWorld() const { return m_world; }
    System* GetOwner() const { return m_owner; }

    // True while nothing is recorded.
    bool IsEmpty() const { return m_head.load(std::memory_order_acquire) == nullptr; }

    // Destroys the entity at playback (nothing when it is dead by then).
    void DestroyEntity(Entity e);
    // Adds a T to the entity at playback, moved from the returned value, which the caller fills (it
    // is default-constructed in the record). Nothing for an entity dead by then or holding a T; the
    // value is destroyed either way. The buffer must be bound to a world: T's id comes from its store.
    template <class T> T* AddComponent(Entity e) {
        void* payload = AllocateAddComponent(e, TypeHashOf<T>(), sizeof(T), &FinalizePayload<T>);
        return ::new (payload) T();
    }
    // Removes the component at playback (nothing when the entity is dead by then).
    void RemoveComponent(Entity e, std::int32_t componentId);

    // `size` bytes reserved in the stream, or null when no page can hold them.
    void* AllocateCommand(std::uint64_t size);

    // Plays every record back against the world and empties the buffer. Without a world the records
    // are dropped.
    void Execute();

private:
    struct Page;

    template <class T> static void FinalizePayload(void* payload) { static_cast<T*>(payload)->~T(); }
    void* AllocateAddComponent(Entity e, TypeHash typeHash, std::uint32_t size, Finalizer finalizer);
    Page* NewPage();
    static void* TryReserve(Page* page, std::uint64_t size);
    // Walks the records, playing them back when `world` is set; payloads are finalized either way.
    static void PlayPages(Page* head, World* world);
    void ReleasePages(Page* head);

    std::atomic<Page*> m_head{nullptr};
    World* m_world;
    System* m_owner;
};

} // namespace Vant
