#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/vant/entity/ComponentMask.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

class EntityBlueprint;
class EntityTemplate;
class System;
class World;
template <class T> class ResourceHandle;
namespace Math {
struct Transform;
}

// Structural changes recorded by systems (from any number of threads at once, without a lock) and
// played back later on one thread against a world where nothing else touches it.
//
// Records go into 128 KiB pages; each reservation is rounded up to 16 bytes so that records and the
// values built in them are aligned. Playback order: pages from the most recently added to the
// oldest, and the records of one page in the order their space was reserved. Records of one thread
// therefore keep their order only while they share a page: a thread that records more than one page
// sees its later page played before its earlier one.
//
// Playback of a record whose entity is no longer alive changes nothing in the world, but whatever
// the record owns (component values, templates, blueprint references, events) is released all
// the same. Destroying a buffer that still holds records releases what they own without playing
// them back.
class EntityCommandBuffer {
public:
    using Finalizer = void (*)(void* payload);

    static constexpr std::uint64_t kPageSize = 131072;
    static constexpr std::uint64_t kRecordAlignment = 16;

    enum Code : std::uint32_t {
        kAddComponent = 0,
        kRemoveComponent = 1,
        kRemoveComponents = 2,
        kApplyBlueprint = 3,
        kApplyTemplate = 4,
        kDestroyEntity = 5,
        kSpawn = 6,
        kSetParent = 7,
        kSendEvent = 9,
    };

    // A buffer for a world (null: bound later with SetWorld), with no owning system.
    explicit EntityCommandBuffer(World* world);
    // A buffer for a system: the system's world, the system as owner.
    explicit EntityCommandBuffer(System* owner);
    // Takes the records over; the source is left empty.
    EntityCommandBuffer(EntityCommandBuffer&& other) noexcept;
    ~EntityCommandBuffer();
    EntityCommandBuffer(const EntityCommandBuffer&) = delete;
    EntityCommandBuffer& operator=(const EntityCommandBuffer&) = delete;

    void SetWorld(World* world) { m_world = world; }
    World* GetWorld() const { return m_world; }
    System* GetOwner() const { return m_owner; }

    // True while nothing is recorded.
    bool IsEmpty() const { return m_head.load(std::memory_order_acquire) == nullptr; }

    // A T built in the record for the caller to fill; playback moves it into the entity (when
    // alive) and destroys the record's value. Null, recording nothing, while the buffer is bound to
    // no world (the id is the world's).
    template <class T> T* AddComponent(Entity e) {
        static_assert(alignof(T) <= kRecordAlignment, "component values in records are 16-byte aligned");
        static_assert(sizeof(T) <= 0xFFFF, "a component value in a record fits a 16-bit size");
        void* slot = ReserveAddComponent(e, TypeHashOf<T>(), sizeof(T), &DestroyPayload<T>);
        return slot ? ::new (slot) T() : nullptr;
    }
    void RemoveComponent(Entity e, std::int32_t componentId);
    void RemoveComponents(Entity e, const ComponentMask& mask);
    // The handle is resolved now (waiting for the blueprint's load when needed); the record keeps a
    // reference to the blueprint.
    void ApplyBlueprint(Entity e, const ResourceHandle<EntityBlueprint>& blueprint, const ComponentMask& mask,
                        bool withChildren);
    // The template moves into the record.
    void ApplyTemplate(Entity e, EntityTemplate&& source, const ComponentMask& mask, bool withChildren);
    void DestroyEntity(Entity e);
    // Spawns: the entity exists only after playback. With a parent (the invalid entity for none)
    // that is dead by then, nothing is spawned.
    void Spawn(const ResourceHandle<EntityBlueprint>& blueprint, Entity parent, StringHash attachment,
               const Math::Transform& transform);
    void Spawn(EntityTemplate&& source, Entity parent, StringHash attachment, const Math::Transform& transform);
    void Spawn(SharedPtr<EntityTemplate> source, const Math::Transform& transform, const ComponentMask& mask);
    void Spawn(EntityTemplate&& source, const Math::Transform& transform, const ComponentMask& mask);
    // A parent dead by playback takes the child with it: the child is destroyed.
    void SetParent(Entity child, Entity parent, StringHash attachment);
    // An E built in the record for the caller to fill; playback posts it on the world's system bus
    // under the id (dropped with a message when the bus has no queue for it) and destroys it.
    template <class E> E* SendEvent(std::uint32_t eventId) {
        static_assert(alignof(E) <= kRecordAlignment, "event values in records are 16-byte aligned");
        static_assert(sizeof(E) <= 0xFFFF, "an event value in a record fits a 16-bit size");
        void* slot = ReserveSendEvent(eventId, sizeof(E), &DestroyPayload<E>);
        return slot ? ::new (slot) E() : nullptr;
    }

    // `size` bytes (rounded up to 16) reserved for one record; null when more than a page.
    void* AllocateCommand(std::uint64_t size);
    // Plays every record back against the bound world and empties the buffer; without a world the
    // records are only released.
    void Execute();

    std::size_t GetPageCount() const;

private:
    struct Page;

    template <class T> static void DestroyPayload(void* payload) { static_cast<T*>(payload)->~T(); }
    void* ReserveAddComponent(Entity e, TypeHash type, std::size_t size, Finalizer finalizer);
    void* ReserveSendEvent(std::uint32_t eventId, std::size_t size, Finalizer finalizer);
    void* TryReserve(std::uint64_t size);
    // Takes every page off the buffer; with `play`, plays it back, else only releases what the
    // records own; the pages are freed either way.
    void DrainPages(bool play);

    std::atomic<Page*> m_head{nullptr};
    World* m_world;
    System* m_owner;
};

} // namespace Vant
