#include "engine/vant/entity/EntityInfoTable.h"

#include <new>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

EntityInfoTable::~EntityInfoTable() {
    for (std::uint32_t i = 0; i < kPageCount; ++i) {
        EntityInfo* page = m_pages[i].load(std::memory_order_relaxed);
        if (!page)
            continue;
        for (std::uint32_t r = 0; r < kPageRecords; ++r)
            page[r].~EntityInfo();
        GetAllocatorCore()->Free(page);
    }
}

void EntityInfoTable::GrowTo(std::uint32_t size) {
    const std::uint32_t current = m_size.load(std::memory_order_relaxed);
    if (size <= current)
        return;
    for (std::uint32_t page = current >> kPageBits; page <= (size - 1) >> kPageBits; ++page) {
        if (m_pages[page].load(std::memory_order_relaxed))
            continue;
        void* memory = GetAllocatorCore()->Allocate(sizeof(EntityInfo) * kPageRecords);
        if (!memory)
            throw std::bad_alloc();
        auto* records = static_cast<EntityInfo*>(memory);
        for (std::uint32_t r = 0; r < kPageRecords; ++r)
            new (&records[r]) EntityInfo();
        m_pages[page].store(records, std::memory_order_release);
    }
    m_size.store(size, std::memory_order_release);
}

void EntityInfoTable::Reset() {
    const std::uint32_t size = m_size.load(std::memory_order_relaxed);
    for (std::uint32_t i = 0; i < size; ++i)
        (*this)[i] = EntityInfo();
    m_size.store(0, std::memory_order_release);
}

} // namespace Vant
