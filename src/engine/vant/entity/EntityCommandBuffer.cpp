#include "engine/vant/entity/EntityCommandBuffer.h"

#include <cstring>

#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {

namespace {

enum EntityCommandCode : std::uint32_t {
    kEntityCommandAddComponent = 0,
    kEntityCommandRemoveComponent = 1,
    kEntityCommandDestroyEntity = 5,
};

// Records start on 16-byte boundaries so that headers and payloads are aligned.
constexpr std::uint64_t kEntityCommandAlignment = 16;

constexpr std::uint64_t RoundEntityCommandSize(std::uint64_t size) {
    return (size + kEntityCommandAlignment - 1) & ~(kEntityCommandAlignment - 1);
}

struct DestroyEntityCommand {
    std::uint32_t code;
    Entity entity;
};

struct RemoveComponentCommand {
    std::uint32_t code;
    Entity entity;
    std::int32_t componentId;
};

// Followed by the payload, at the next 16-byte boundary.
struct AddComponentCommand {
    std::uint32_t code;
    Entity entity;
    std::int32_t componentId;
    std::uint16_t payloadSize;
    EntityCommandBuffer::Finalizer finalizer;
};

constexpr std::uint64_t kAddComponentHeaderSize = RoundEntityCommandSize(sizeof(AddComponentCommand));

} // namespace

struct EntityCommandBuffer::Page {
    Page* next = nullptr;
    std::atomic<std::byte*> cursor{nullptr};
    std::byte* base = nullptr;
    std::uint64_t size = kPageSize;
};

EntityCommandBuffer::EntityCommandBuffer(World* world) : m_world(world), m_owner(nullptr) {}

EntityCommandBuffer::EntityCommandBuffer(System* owner) : m_world(owner->GetWorld()), m_owner(owner) {}

EntityCommandBuffer::~EntityCommandBuffer() {
    // Nothing is played back, but payloads still own what they hold.
    Page* head = m_head.exchange(nullptr);
    PlayPages(head, nullptr);
    ReleasePages(head);
}

void EntityCommandBuffer::DestroyEntity(Entity e) {
    if (void* slot = AllocateCommand(sizeof(DestroyEntityCommand)))
        new (slot) DestroyEntityCommand{kEntityCommandDestroyEntity, e};
}

void EntityCommandBuffer::RemoveComponent(Entity e, std::int32_t componentId) {
    if (void* slot = AllocateCommand(sizeof(RemoveComponentCommand)))
        new (slot) RemoveComponentCommand{kEntityCommandRemoveComponent, e, componentId};
}

void* EntityCommandBuffer::AllocateAddComponent(Entity e, TypeHash typeHash, std::uint32_t size, Finalizer finalizer) {
    // Without a world there is no id: the record keeps its payload and plays back as nothing.
    const auto id =
        m_world ? static_cast<std::int32_t>(m_world->GetEcs().GetComponentIdRegistry().GetOrAddId(typeHash)) : -1;
    auto* record = static_cast<std::byte*>(AllocateCommand(kAddComponentHeaderSize + size));
    new (record) AddComponentCommand{kEntityCommandAddComponent, e, id, static_cast<std::uint16_t>(size), finalizer};
    return record + kAddComponentHeaderSize;
}

EntityCommandBuffer::Page* EntityCommandBuffer::NewPage() {
    AllocatorCore* allocator = GetAllocatorCore();
    void* header = allocator->Allocate(sizeof(Page), alignof(Page), "EntityCommandBuffer",
                                       "engine/vant/entity/EntityCommandBuffer");
    Page* page = new (header) Page;
    page->base = static_cast<std::byte*>(allocator->Allocate(kPageSize, kEntityCommandAlignment, "EntityCommandBuffer",
                                                             "engine/vant/entity/EntityCommandBuffer"));
    page->cursor.store(page->base, std::memory_order_relaxed);
    return page;
}

void* EntityCommandBuffer::TryReserve(Page* page, std::uint64_t size) {
    std::byte* cursor = page->cursor.load(std::memory_order_acquire);
    for (;;) {
        if (static_cast<std::uint64_t>(page->base + page->size - cursor) < size)
            return nullptr;
        if (page->cursor.compare_exchange_weak(cursor, cursor + size, std::memory_order_acq_rel))
            return cursor;
    }
}

void* EntityCommandBuffer::AllocateCommand(std::uint64_t size) {
    size = RoundEntityCommandSize(size);
    if (size > kPageSize)
        return nullptr;
    for (Page* page = m_head.load(std::memory_order_acquire); page; page = page->next)
        if (void* slot = TryReserve(page, size))
            return slot;
    Page* page = NewPage();
    Page* head = m_head.load(std::memory_order_acquire);
    if (!head) {
        if (!m_head.compare_exchange_strong(head, page, std::memory_order_acq_rel))
            ReleasePages(page); // another thread installed a first page meanwhile
    } else {
        do {
            page->next = head;
        } while (!m_head.compare_exchange_weak(head, page, std::memory_order_acq_rel));
    }
    for (Page* p = m_head.load(std::memory_order_acquire); p; p = p->next)
        if (void* slot = TryReserve(p, size))
            return slot;
    return nullptr;
}

void EntityCommandBuffer::Execute() {
    Page* head = m_head.exchange(nullptr, std::memory_order_acq_rel);
    PlayPages(head, m_world);
    ReleasePages(head);
}

void EntityCommandBuffer::PlayPages(Page* head, World* world) {
    for (Page* page = head; page; page = page->next) {
        std::byte* end = page->cursor.load(std::memory_order_acquire);
        for (std::byte* at = page->base; at < end;) {
            std::uint32_t code;
            std::memcpy(&code, at, sizeof(code));
            switch (code) {
            case kEntityCommandAddComponent: {
                const auto* command = reinterpret_cast<const AddComponentCommand*>(at);
                std::byte* payload = at + kAddComponentHeaderSize;
                if (world && command->componentId >= 0 && world->IsAlive(command->entity))
                    world->AddComponent(command->entity, command->componentId, payload, true);
                command->finalizer(payload);
                at += RoundEntityCommandSize(kAddComponentHeaderSize + command->payloadSize);
                break;
            }
            case kEntityCommandRemoveComponent: {
                const auto* command = reinterpret_cast<const RemoveComponentCommand*>(at);
                if (world && world->IsAlive(command->entity))
                    world->GetEcs().RemoveComponent(command->entity, command->componentId);
                at += RoundEntityCommandSize(sizeof(RemoveComponentCommand));
                break;
            }
            case kEntityCommandDestroyEntity: {
                const auto* command = reinterpret_cast<const DestroyEntityCommand*>(at);
                if (world)
                    world->DestroyEntity(command->entity);
                at += RoundEntityCommandSize(sizeof(DestroyEntityCommand));
                break;
            }
            default:
                at = end; // only this file writes records
                break;
            }
        }
    }
}

void EntityCommandBuffer::ReleasePages(Page* head) {
    AllocatorCore* allocator = GetAllocatorCore();
    while (head) {
        Page* next = head->next;
        allocator->Free(head->base);
        head->~Page();
        allocator->Free(head);
        head = next;
    }
}

} // namespace Vant
