#include "engine/vant/entity/EntityCommandBuffer.h"

#include <utility>
#include <variant>

#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityBlueprintResourcePlugin.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/resource/ResourceHandle.h"

namespace Vant {

namespace {

constexpr std::uint64_t CommandRoundUp(std::uint64_t size) {
    return (size + EntityCommandBuffer::kRecordAlignment - 1) & ~(EntityCommandBuffer::kRecordAlignment - 1);
}

struct CommandPayloadRecord {
    std::uint32_t code;
    Entity entity;
    std::int32_t id;
    std::uint16_t size;
    EntityCommandBuffer::Finalizer finalizer;
};

struct CommandRemoveRecord {
    std::uint32_t code;
    Entity entity;
    std::int32_t id;
};

struct CommandRemoveMaskRecord {
    std::uint32_t code;
    Entity entity;
    ComponentMask mask;
};

struct CommandBlueprintRecord {
    std::uint32_t code;
    Entity entity;
    SharedPtr<EntityBlueprint> blueprint;
    ComponentMask mask;
    bool withChildren;
};

struct CommandTemplateRecord {
    std::uint32_t code;
    Entity entity;
    EntityTemplate source;
    ComponentMask mask;
    bool withChildren;
};

struct CommandEntityRecord {
    std::uint32_t code;
    Entity entity;
};

using CommandSpawnSource = std::variant<EntityTemplate, SharedPtr<EntityTemplate>, ResourceHandle<EntityBlueprint>>;

struct CommandSpawnRecord {
    std::uint32_t code;
    CommandSpawnSource source;
    Entity parent;
    StringHash attachment;
    Math::Transform transform;
    ComponentMask mask;
};

struct CommandParentRecord {
    std::uint32_t code;
    Entity child;
    Entity parent;
    StringHash attachment;
};

static_assert(alignof(CommandSpawnRecord) <= EntityCommandBuffer::kRecordAlignment);
static_assert(alignof(CommandTemplateRecord) <= EntityCommandBuffer::kRecordAlignment);
constexpr std::uint64_t kCommandPayloadHeader = CommandRoundUp(sizeof(CommandPayloadRecord));

template <class R> R* CommandRecordAt(std::uint8_t* at) { return std::launder(reinterpret_cast<R*>(at)); }

// Plays one record (when `world` is set) or only releases what it owns; returns its reserved size.
std::uint64_t PlayCommandRecord(std::uint8_t* at, World* world) {
    const std::uint32_t code = *reinterpret_cast<const std::uint32_t*>(at);
    switch (code) {
    case EntityCommandBuffer::kAddComponent: {
        auto* record = CommandRecordAt<CommandPayloadRecord>(at);
        void* payload = at + kCommandPayloadHeader;
        if (world && world->IsAlive(record->entity))
            world->AddComponent(record->entity, record->id, payload, true);
        record->finalizer(payload);
        return kCommandPayloadHeader + CommandRoundUp(record->size);
    }
    case EntityCommandBuffer::kSendEvent: {
        auto* record = CommandRecordAt<CommandPayloadRecord>(at);
        void* payload = at + kCommandPayloadHeader;
        if (world)
            world->GetEntityEventBus().GetSystemBus().PostById(static_cast<std::uint32_t>(record->id), payload);
        record->finalizer(payload);
        return kCommandPayloadHeader + CommandRoundUp(record->size);
    }
    case EntityCommandBuffer::kRemoveComponent: {
        auto* record = CommandRecordAt<CommandRemoveRecord>(at);
        if (world && world->IsAlive(record->entity))
            world->GetEcs().RemoveComponent(record->entity, record->id);
        return CommandRoundUp(sizeof(CommandRemoveRecord));
    }
    case EntityCommandBuffer::kRemoveComponents: {
        auto* record = CommandRecordAt<CommandRemoveMaskRecord>(at);
        if (world && world->IsAlive(record->entity))
            world->GetEcs().RemoveComponents(record->entity, record->mask);
        return CommandRoundUp(sizeof(CommandRemoveMaskRecord));
    }
    case EntityCommandBuffer::kApplyBlueprint: {
        auto* record = CommandRecordAt<CommandBlueprintRecord>(at);
        if (world && record->blueprint && world->IsAlive(record->entity))
            world->ApplyTemplate(record->entity, *record->blueprint, record->mask, record->withChildren, nullptr);
        record->~CommandBlueprintRecord();
        return CommandRoundUp(sizeof(CommandBlueprintRecord));
    }
    case EntityCommandBuffer::kApplyTemplate: {
        auto* record = CommandRecordAt<CommandTemplateRecord>(at);
        if (world && world->IsAlive(record->entity))
            world->ApplyTemplate(record->entity, record->source, record->mask, record->withChildren, nullptr);
        record->~CommandTemplateRecord();
        return CommandRoundUp(sizeof(CommandTemplateRecord));
    }
    case EntityCommandBuffer::kDestroyEntity: {
        auto* record = CommandRecordAt<CommandEntityRecord>(at);
        if (world)
            world->DestroyEntity(record->entity);
        return CommandRoundUp(sizeof(CommandEntityRecord));
    }
    case EntityCommandBuffer::kSpawn: {
        auto* record = CommandRecordAt<CommandSpawnRecord>(at);
        const bool parented = record->parent.IsValid();
        if (world && (!parented || world->IsAlive(record->parent))) {
            const EntityTemplate* source = nullptr;
            if (auto* value = std::get_if<EntityTemplate>(&record->source))
                source = value;
            else if (auto* shared = std::get_if<SharedPtr<EntityTemplate>>(&record->source))
                source = shared->get();
            if (auto* handle = std::get_if<ResourceHandle<EntityBlueprint>>(&record->source)) {
                if (parented)
                    world->SpawnChildEntity(*handle, record->parent, record->attachment, record->transform,
                                            record->mask);
                else
                    world->SpawnEntityFromBlueprint(*handle, record->transform, record->mask);
            } else if (source) {
                if (parented)
                    world->SpawnChildEntityFromTemplate(*source, record->parent, record->attachment, record->transform,
                                                        record->mask);
                else
                    world->SpawnEntityFromTemplate(*source, record->transform, record->mask);
            }
        }
        record->~CommandSpawnRecord();
        return CommandRoundUp(sizeof(CommandSpawnRecord));
    }
    case EntityCommandBuffer::kSetParent: {
        auto* record = CommandRecordAt<CommandParentRecord>(at);
        if (world) {
            if (world->IsAlive(record->parent))
                world->SetParentWithAttachment(record->child, record->parent, record->attachment);
            else
                world->DestroyEntity(record->child);
        }
        return CommandRoundUp(sizeof(CommandParentRecord));
    }
    default:
        // Only this file writes records: an unknown code means the page is damaged, and nothing
        // after it can be read.
        return 0;
    }
}

} // namespace

struct EntityCommandBuffer::Page {
    Page* next = nullptr;
    std::atomic<std::uint8_t*> cursor{nullptr};
    std::uint8_t* base = nullptr;
    std::uint64_t size = kPageSize;
};

EntityCommandBuffer::EntityCommandBuffer(World* world) : m_world(world), m_owner(nullptr) {}

EntityCommandBuffer::EntityCommandBuffer(System* owner) : m_world(owner->GetWorld()), m_owner(owner) {}

EntityCommandBuffer::EntityCommandBuffer(EntityCommandBuffer&& other) noexcept
    : m_head(other.m_head.exchange(nullptr, std::memory_order_acq_rel)), m_world(other.m_world),
      m_owner(other.m_owner) {}

EntityCommandBuffer::~EntityCommandBuffer() { DrainPages(false); }

void* EntityCommandBuffer::TryReserve(std::uint64_t size) {
    for (Page* page = m_head.load(std::memory_order_acquire); page; page = page->next) {
        std::uint8_t* cursor = page->cursor.load(std::memory_order_relaxed);
        for (;;) {
            if (static_cast<std::uint64_t>(page->base + page->size - cursor) < size)
                break;
            if (page->cursor.compare_exchange_weak(cursor, cursor + size, std::memory_order_relaxed))
                return cursor;
        }
    }
    return nullptr;
}

void* EntityCommandBuffer::AllocateCommand(std::uint64_t size) {
    size = CommandRoundUp(size == 0 ? 1 : size);
    if (size > kPageSize)
        return nullptr;
    AllocatorCore* allocator = GetAllocatorCore();
    for (;;) {
        Page* seen = m_head.load(std::memory_order_acquire);
        if (void* slot = TryReserve(size))
            return slot;
        auto* block = static_cast<std::uint8_t*>(allocator->Allocate(kPageSize, kRecordAlignment, "Entity", "ECB"));
        void* header = block ? allocator->Allocate(sizeof(Page), alignof(Page), "Entity", "ECB") : nullptr;
        if (!header) {
            allocator->Free(block);
            return nullptr;
        }
        auto* page = ::new (header) Page();
        page->base = block;
        page->cursor.store(block, std::memory_order_relaxed);
        page->next = seen;
        // The page goes in only while the pages seen full are still the newest: a thread that lost
        // the race to another's new page uses that page instead of adding a second one.
        if (m_head.compare_exchange_strong(seen, page, std::memory_order_acq_rel)) {
            if (void* slot = TryReserve(size))
                return slot;
            continue;
        }
        allocator->Free(block);
        page->~Page();
        allocator->Free(page);
    }
}

void* EntityCommandBuffer::ReserveAddComponent(Entity e, TypeHash type, std::size_t size, Finalizer finalizer) {
    // Ids are the world's: an unbound buffer cannot name the component.
    if (!m_world)
        return nullptr;
    const auto id = static_cast<std::int32_t>(m_world->GetEcs().GetComponentIdRegistry().GetOrAddId(type));
    auto* at = static_cast<std::uint8_t*>(AllocateCommand(kCommandPayloadHeader + CommandRoundUp(size)));
    if (!at)
        return nullptr;
    ::new (at) CommandPayloadRecord{kAddComponent, e, id, static_cast<std::uint16_t>(size), finalizer};
    return at + kCommandPayloadHeader;
}

void* EntityCommandBuffer::ReserveSendEvent(std::uint32_t eventId, std::size_t size, Finalizer finalizer) {
    auto* at = static_cast<std::uint8_t*>(AllocateCommand(kCommandPayloadHeader + CommandRoundUp(size)));
    if (!at)
        return nullptr;
    ::new (at) CommandPayloadRecord{kSendEvent, Entity(), static_cast<std::int32_t>(eventId),
                                    static_cast<std::uint16_t>(size), finalizer};
    return at + kCommandPayloadHeader;
}

void EntityCommandBuffer::RemoveComponent(Entity e, std::int32_t componentId) {
    if (void* at = AllocateCommand(sizeof(CommandRemoveRecord)))
        ::new (at) CommandRemoveRecord{kRemoveComponent, e, componentId};
}

void EntityCommandBuffer::RemoveComponents(Entity e, const ComponentMask& mask) {
    if (void* at = AllocateCommand(sizeof(CommandRemoveMaskRecord)))
        ::new (at) CommandRemoveMaskRecord{kRemoveComponents, e, mask};
}

void EntityCommandBuffer::ApplyBlueprint(Entity e, const ResourceHandle<EntityBlueprint>& blueprint,
                                         const ComponentMask& mask, bool withChildren) {
    ResourceHandle<EntityBlueprint> handle = blueprint;
    SharedPtr<EntityBlueprint> resolved = ResolveBlueprintHandle(handle);
    if (void* at = AllocateCommand(sizeof(CommandBlueprintRecord)))
        ::new (at) CommandBlueprintRecord{kApplyBlueprint, e, std::move(resolved), mask, withChildren};
}

void EntityCommandBuffer::ApplyTemplate(Entity e, EntityTemplate&& source, const ComponentMask& mask,
                                        bool withChildren) {
    if (void* at = AllocateCommand(sizeof(CommandTemplateRecord)))
        ::new (at) CommandTemplateRecord{kApplyTemplate, e, std::move(source), mask, withChildren};
}

void EntityCommandBuffer::DestroyEntity(Entity e) {
    if (void* at = AllocateCommand(sizeof(CommandEntityRecord)))
        ::new (at) CommandEntityRecord{kDestroyEntity, e};
}

void EntityCommandBuffer::Spawn(const ResourceHandle<EntityBlueprint>& blueprint, Entity parent, StringHash attachment,
                                const Math::Transform& transform) {
    if (void* at = AllocateCommand(sizeof(CommandSpawnRecord)))
        ::new (at) CommandSpawnRecord{kSpawn,    CommandSpawnSource(std::in_place_index<2>, blueprint),
                                      parent,    attachment,
                                      transform, ComponentMask::Full()};
}

void EntityCommandBuffer::Spawn(EntityTemplate&& source, Entity parent, StringHash attachment,
                                const Math::Transform& transform) {
    if (void* at = AllocateCommand(sizeof(CommandSpawnRecord)))
        ::new (at) CommandSpawnRecord{kSpawn,    CommandSpawnSource(std::in_place_index<0>, std::move(source)),
                                      parent,    attachment,
                                      transform, ComponentMask::Full()};
}

void EntityCommandBuffer::Spawn(SharedPtr<EntityTemplate> source, const Math::Transform& transform,
                                const ComponentMask& mask) {
    if (void* at = AllocateCommand(sizeof(CommandSpawnRecord)))
        ::new (at) CommandSpawnRecord{kSpawn,    CommandSpawnSource(std::in_place_index<1>, std::move(source)),
                                      Entity(),  StringHash(0u),
                                      transform, mask};
}

void EntityCommandBuffer::Spawn(EntityTemplate&& source, const Math::Transform& transform, const ComponentMask& mask) {
    if (void* at = AllocateCommand(sizeof(CommandSpawnRecord)))
        ::new (at) CommandSpawnRecord{kSpawn,    CommandSpawnSource(std::in_place_index<0>, std::move(source)),
                                      Entity(),  StringHash(0u),
                                      transform, mask};
}

void EntityCommandBuffer::SetParent(Entity child, Entity parent, StringHash attachment) {
    if (void* at = AllocateCommand(sizeof(CommandParentRecord)))
        ::new (at) CommandParentRecord{kSetParent, child, parent, attachment};
}

void EntityCommandBuffer::Execute() { DrainPages(true); }

void EntityCommandBuffer::DrainPages(bool play) {
    Page* page = m_head.exchange(nullptr, std::memory_order_acq_rel);
    AllocatorCore* allocator = GetAllocatorCore();
    World* world = play ? m_world : nullptr;
    while (page) {
        std::uint8_t* end = page->cursor.load(std::memory_order_acquire);
        for (std::uint8_t* at = page->base; at < end;) {
            const std::uint64_t size = PlayCommandRecord(at, world);
            if (size == 0)
                break;
            at += size;
        }
        Page* next = page->next;
        allocator->Free(page->base);
        page->~Page();
        allocator->Free(page);
        page = next;
    }
}

std::size_t EntityCommandBuffer::GetPageCount() const {
    std::size_t count = 0;
    for (Page* page = m_head.load(std::memory_order_acquire); page; page = page->next)
        ++count;
    return count;
}

} // namespace Vant
