#include "engine/vant/entity/ComponentIdRegistry.h"

#include <cstring>
#include <mutex>
#include <new>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

ComponentIdRegistry::~ComponentIdRegistry() { ReleaseAll(); }

ComponentIdRegistry::ComponentIdRegistry(const ComponentIdRegistry& other) { CopyFrom(other); }

ComponentIdRegistry& ComponentIdRegistry::operator=(const ComponentIdRegistry& other) {
    if (this != &other) {
        ReleaseAll();
        CopyFrom(other);
    }
    return *this;
}

void ComponentIdRegistry::CopyFrom(const ComponentIdRegistry& other) {
    m_nextId.exchange(other.m_nextId.load(std::memory_order_acquire), std::memory_order_acq_rel);
    const Table* source = other.m_table.load(std::memory_order_acquire);
    if (!source)
        return;
    Table* copy = NewTable(source->count);
    std::memcpy(copy->Pairs(), source->Pairs(), sizeof(Pair) * source->count);
    m_table.store(copy, std::memory_order_release);
}

void ComponentIdRegistry::ReleaseAll() {
    for (std::atomic<std::uint64_t>& slot : m_found)
        slot.store(0, std::memory_order_relaxed);
    Table* table = m_table.exchange(nullptr, std::memory_order_acq_rel);
    while (table) {
        Table* next = table->retired;
        GetAllocatorCore()->Free(table);
        table = next;
    }
}

ComponentIdRegistry::Table* ComponentIdRegistry::NewTable(std::uint32_t count) {
    void* memory = GetAllocatorCore()->Allocate(sizeof(Table) + sizeof(Pair) * count);
    if (!memory)
        throw std::bad_alloc();
    return new (memory) Table{nullptr, count};
}

// Bisection without data-dependent branches: the probes of a random lookup are unpredictable.
const ComponentIdRegistry::Pair* ComponentIdRegistry::LowerBound(const Table* table, std::uint32_t hash) {
    const Pair* first = table->Pairs();
    std::uint32_t count = table->count;
    if (count == 0)
        return first;
    while (count > 1) {
        const std::uint32_t half = count / 2;
        first = first[half - 1].hash < hash ? first + half : first;
        count -= half;
    }
    return first + (first->hash < hash ? 1 : 0);
}

std::uint32_t ComponentIdRegistry::FindInTable(std::uint32_t hash) const {
    const Table* table = m_table.load(std::memory_order_acquire);
    if (!table)
        return kNoId;
    const Pair* found = LowerBound(table, hash);
    if (found == table->Pairs() + table->count || found->hash != hash)
        return kNoId;
    m_found[FoundSlot(hash)].store(hash | (std::uint64_t(found->id) + 1) << 32, std::memory_order_relaxed);
    return found->id;
}

std::uint32_t ComponentIdRegistry::AddId(TypeHash hash) {
    std::lock_guard<Lock> guard(m_addLock);
    // Another adder may have filed it meanwhile.
    Table* old = m_table.load(std::memory_order_acquire);
    const std::uint32_t oldCount = old ? old->count : 0;
    std::uint32_t at = 0;
    if (old) {
        const Pair* found = LowerBound(old, ToUint(hash));
        if (found != old->Pairs() + oldCount && found->hash == ToUint(hash))
            return found->id;
        at = static_cast<std::uint32_t>(found - old->Pairs());
    }
    Table* table = NewTable(oldCount + 1);
    const std::uint32_t id = m_nextId.fetch_add(1, std::memory_order_acq_rel);
    if (old) {
        std::memcpy(table->Pairs(), old->Pairs(), sizeof(Pair) * at);
        std::memcpy(table->Pairs() + at + 1, old->Pairs() + at, sizeof(Pair) * (oldCount - at));
    }
    table->Pairs()[at] = Pair{ToUint(hash), id};
    table->retired = old;
    m_table.store(table, std::memory_order_release);
    return id;
}

TypeHash ComponentIdRegistry::GetTypeHash(std::uint32_t id) const {
    const Table* table = m_table.load(std::memory_order_acquire);
    if (table)
        for (std::uint32_t i = 0; i < table->count; ++i)
            if (table->Pairs()[i].id == id)
                return TypeHash(table->Pairs()[i].hash);
    return TypeHash(0xFFFFFFFFu);
}

std::uint32_t ComponentIdRegistry::GetCount() const {
    const Table* table = m_table.load(std::memory_order_acquire);
    return table ? table->count : 0;
}

} // namespace Vant
