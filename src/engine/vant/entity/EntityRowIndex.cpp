#include "engine/vant/entity/EntityRowIndex.h"

#include <new>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

EntityRowIndex::~EntityRowIndex() {
    for (Page& page : m_pages)
        GetAllocatorCore()->Free(page.rows);
}

EntityRowIndex::Page& EntityRowIndex::PageOf(Entity e) {
    const std::uint32_t index = e.GetIndex() >> kSlotBits;
    if (index >= m_pages.size())
        m_pages.resize(index + 1, Page{nullptr, 0});
    Page& page = m_pages[index];
    if (!page.rows) {
        void* memory = GetAllocatorCore()->Allocate(sizeof(std::int32_t) * kPageSlots);
        if (!memory)
            throw std::bad_alloc();
        page.rows = static_cast<std::int32_t*>(memory);
        for (std::uint32_t i = 0; i < kPageSlots; ++i)
            page.rows[i] = -1;
    }
    return page;
}

std::int32_t EntityRowIndex::Append(Entity e) {
    const std::int32_t row = static_cast<std::int32_t>(m_dense.size());
    Page& page = PageOf(e);
    page.rows[e.GetIndex() & (kPageSlots - 1)] = row;
    ++page.used;
    m_dense.push_back(e);
    return row;
}

EntityRowIndex::Removal EntityRowIndex::SwapRemove(Entity e) {
    const std::int32_t row = RowOf(e);
    if (row < 0)
        return Removal{-1, -1};
    const std::int32_t last = static_cast<std::int32_t>(m_dense.size()) - 1;
    const Entity moved = m_dense[last];
    m_dense[row] = moved;
    Page& movedPage = m_pages[moved.GetIndex() >> kSlotBits];
    movedPage.rows[moved.GetIndex() & (kPageSlots - 1)] = row;
    Page& page = m_pages[e.GetIndex() >> kSlotBits];
    page.rows[e.GetIndex() & (kPageSlots - 1)] = -1;
    --page.used;
    m_dense.pop_back();
    return Removal{row, last};
}

} // namespace Vant
