#pragma once

#include <atomic>
#include <cstdint>

#include "vuz/vant/reflection/Entity.h"
#include "engine/vant/entity/EntityInfo.h"

namespace Vant {

// The store's records by entity index, in pages of 1024 behind a directory for all 2^22 indices
// (32 KiB, inside the object): a record never moves once made, so lookups may run on other threads
// while the one creating thread grows the table. A record is readable once the size covers it (the
// size is published after the record is made).
class EntityInfoTable {
public:
    static constexpr std::uint32_t kPageBits = 10;
    static constexpr std::uint32_t kPageRecords = 1u << kPageBits;
    static constexpr std::uint32_t kPageCount = Entity::kIndexCount / kPageRecords;

    EntityInfoTable() = default;
    ~EntityInfoTable();
    EntityInfoTable(const EntityInfoTable&) = delete;
    EntityInfoTable& operator=(const EntityInfoTable&) = delete;

    std::uint32_t GetSize() const { return m_size.load(std::memory_order_acquire); }

    // Index below GetSize().
    EntityInfo& operator[](std::uint32_t index) {
        return m_pages[index >> kPageBits].load(std::memory_order_relaxed)[index & (kPageRecords - 1)];
    }
    const EntityInfo& operator[](std::uint32_t index) const {
        return m_pages[index >> kPageBits].load(std::memory_order_relaxed)[index & (kPageRecords - 1)];
    }

    // Grows to `size` records (new ones fresh), then publishes the size. One writer at a time.
    void GrowTo(std::uint32_t size);
    // Resets every record and the size to 0; the pages stay for reuse. Not while others read.
    void Reset();

private:
    std::atomic<EntityInfo*> m_pages[kPageCount] = {};
    std::atomic<std::uint32_t> m_size{0};
};

} // namespace Vant
