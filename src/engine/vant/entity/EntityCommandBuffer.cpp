#include "engine/vant/entity/EntityCommandBuffer.h"

#include <cstring>

#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {

namespace {

enum : std::uint32_t { kCommandAddComponent = 0, kCommandRemoveComponent = 1 };

// Every record is a multiple of 16 bytes, so headers and payloads stay aligned.
constexpr std::uint64_t kCommandAlignment = 16;

struct CommandHeader {
    std::uint32_t code;
    Entity entity;
    std::int32_t componentId;
    std::uint16_t payloadSize;
    EntityCommandBuffer::Finalizer finalizer;
};

constexpr std::uint64_t kCommandHeaderSize =
    (sizeof(CommandHeader) + kCommandAlignment - 1) / kCommandAlignment * kCommandAlignment;

std::uint64_t RoundCommandSize(std::uint64_t size) {
    return (size + kCommandAlignment - 1) / kCommandAlignment * kCommandAlignment;
}

} // namespace

struct EntityCommandBuffer::Page {
    Page* next = nullptr;
    std::atomic<unsigned char*> cursor{nullptr};
    unsigned char* base = nullptr;
    std::uint64_t size = kPageSize;
};

EntityCommandBuffer::EntityCommandBuffer(World* world) : m_world(world), m_owner(nullptr) {}

EntityCommandBuffer::EntityCommandBuffer(System* owner) : m_world(owner->GetWorld()), m_owner(owner) {}

EntityCommandBuffer::~EntityCommandBuffer() { Drain(false); }

EntityCommandBuffer::Page* EntityCommandBuffer::TryReserve(std::uint64_t size, unsigned char*& out) {
    for (Page* page = m_head.load(std::memory_order_acquire); page; page = page->next) {
        unsigned char* cursor = page->cursor.load(std::memory_order_relaxed);
        while (static_cast<std::uint64_t>(page->base + page->size - cursor) >= size) {
            if (page->cursor.compare_exchange_weak(cursor, cursor + size, std::memory_order_acq_rel)) {
                out = cursor;
                return page;
            }
        }
    }
    return nullptr;
}

void* EntityCommandBuffer::AllocateCommand(std::uint64_t size) {
    size = RoundCommandSize(size);
    if (size > kPageSize)
        return nullptr;
    unsigned char* out = nullptr;
    if (TryReserve(size, out))
        return out;
    AllocatorCore* core = GetAllocatorCore();
    Page* page = ::new (core->Allocate(sizeof(Page), 16, "EntityCommandBuffer", nullptr)) Page();
    page->base = static_cast<unsigned char*>(core->Allocate(kPageSize, 16, "EntityCommandBuffer", nullptr));
    page->cursor.store(page->base, std::memory_order_relaxed);
    Page* head = m_head.load(std::memory_order_acquire);
    do
        page->next = head;
    while (!m_head.compare_exchange_weak(head, page, std::memory_order_acq_rel, std::memory_order_acquire));
    if (TryReserve(size, out))
        return out;
    return nullptr;
}

void* EntityCommandBuffer::AllocateAddComponent(Entity e, TypeHash typeHash, std::uint32_t size, Finalizer finalizer) {
    // Without a world there is no id: the record is kept for its payload and plays back as nothing.
    const auto id =
        m_world ? static_cast<std::int32_t>(m_world->GetEcs().GetComponentIdRegistry().GetOrAddId(typeHash)) : -1;
    auto* record = static_cast<unsigned char*>(AllocateCommand(kCommandHeaderSize + size));
    ::new (record) CommandHeader{kCommandAddComponent, e, id, static_cast<std::uint16_t>(size), finalizer};
    return record + kCommandHeaderSize;
}

void EntityCommandBuffer::RemoveComponent(Entity e, std::int32_t componentId) {
    void* record = AllocateCommand(kCommandHeaderSize);
    ::new (record) CommandHeader{kCommandRemoveComponent, e, componentId, 0, nullptr};
}

void EntityCommandBuffer::Execute() { Drain(true); }

void EntityCommandBuffer::Drain(bool play) {
    Page* page = m_head.exchange(nullptr, std::memory_order_acq_rel);
    AllocatorCore* core = GetAllocatorCore();
    while (page) {
        unsigned char* end = page->cursor.load(std::memory_order_acquire);
        for (unsigned char* at = page->base; at < end;) {
            const CommandHeader header = *reinterpret_cast<const CommandHeader*>(at);
            unsigned char* payload = at + kCommandHeaderSize;
            if (play && m_world && header.componentId >= 0 && m_world->IsAlive(header.entity)) {
                if (header.code == kCommandAddComponent)
                    m_world->AddComponent(header.entity, header.componentId, payload, true);
                else if (header.code == kCommandRemoveComponent)
                    m_world->GetEcs().RemoveComponent(header.entity, header.componentId);
            }
            if (header.finalizer)
                header.finalizer(payload);
            at += RoundCommandSize(kCommandHeaderSize + header.payloadSize);
        }
        Page* next = page->next;
        core->Free(page->base);
        page->~Page();
        core->Free(page);
        page = next;
    }
}

} // namespace Vant
