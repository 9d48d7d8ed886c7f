#pragma once

#include <cstdint>

#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Entity to row and row to entity for one storage group. Entity to row goes through pages of 8192
// row numbers (page = handle bits 13-21, slot = bits 0-12), made on first use and kept until the
// group goes; row to entity is the dense list, one entry per row.
class EntityRowIndex {
public:
    static constexpr std::uint32_t kSlotBits = 13;
    static constexpr std::uint32_t kPageSlots = 1u << kSlotBits;

    struct Page {
        std::int32_t* rows; // kPageSlots entries, -1 for none
        std::uint64_t used;
    };

    EntityRowIndex() = default;
    ~EntityRowIndex();
    EntityRowIndex(const EntityRowIndex&) = delete;
    EntityRowIndex& operator=(const EntityRowIndex&) = delete;

    // -1 when the entity has no row here.
    std::int32_t RowOf(Entity e) const {
        const std::uint32_t page = e.GetIndex() >> kSlotBits;
        if (page >= m_pages.size() || !m_pages[page].rows)
            return -1;
        return m_pages[page].rows[e.GetIndex() & (kPageSlots - 1)];
    }
    // The invalid entity past the last row.
    Entity EntityAt(std::int32_t row) const {
        return row >= 0 && static_cast<std::size_t>(row) < m_dense.size() ? m_dense[row] : Entity();
    }

    // Appends e as the last row; returns that row.
    std::int32_t Append(Entity e);
    // Takes e out: the last row's entity moves to e's row. Returns {e's row, the former last row}.
    struct Removal {
        std::int32_t row;
        std::int32_t lastRow;
    };
    Removal SwapRemove(Entity e);

    const Vector<Entity>& GetDense() const { return m_dense; }
    const Vector<Page>& GetPages() const { return m_pages; }

private:
    Page& PageOf(Entity e);

    Vector<Page> m_pages;
    Vector<Entity> m_dense;
};

} // namespace Vant
