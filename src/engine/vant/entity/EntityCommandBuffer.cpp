#include "engine/vant/entity/EntityCommandBuffer.h"

#include <cstring>

#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {

namespace {

enum EntityCommandCode : std::uint32_t {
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

} // namespace

struct EntityCommandBuffer::Page {
    Page* next = nullptr;
    std::atomic<std::byte*> cursor{nullptr};
    std::byte* base = nullptr;
    std::uint64_t size = kPageSize;
};

EntityCommandBuffer::EntityCommandBuffer(World* world) : m_world(world), m_owner(nullptr) {}

EntityCommandBuffer::EntityCommandBuffer(System* owner) : m_world(owner->GetWorld()), m_owner(owner) {}

EntityCommandBuffer::~EntityCommandBuffer() { ReleasePages(m_head.exchange(nullptr)); }

void EntityCommandBuffer::DestroyEntity(Entity e) {
    if (void* slot = AllocateCommand(sizeof(DestroyEntityCommand)))
        new (slot) DestroyEntityCommand{kEntityCommandDestroyEntity, e};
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
    if (m_world) {
        for (Page* page = head; page; page = page->next) {
            std::byte* end = page->cursor.load(std::memory_order_acquire);
            for (std::byte* at = page->base; at < end;) {
                std::uint32_t code;
                std::memcpy(&code, at, sizeof(code));
                switch (code) {
                case kEntityCommandDestroyEntity: {
                    const auto* command = reinterpret_cast<const DestroyEntityCommand*>(at);
                    m_world->DestroyEntity(command->entity);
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
    ReleasePages(head);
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
