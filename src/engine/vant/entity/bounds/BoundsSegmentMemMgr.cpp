#include "engine/vant/entity/bounds/BoundsSegmentMemMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"

namespace Vant {

namespace {

constexpr const char* kBoundsSegmentLocation = "engine/vant/entity/bounds/BoundsSegmentMemMgr";
constexpr std::uint32_t kBoundsBlockBytes = sizeof(SoABoundsBlock);
constexpr std::uint32_t kBoundsHandleBytes = 4 * sizeof(Entity);

std::uint32_t ChangedBytesOf(std::uint32_t blocks) { return (blocks + 2) / 2; }

void FillEmptyBoxes(unsigned char* data, std::uint32_t firstBlock, std::uint32_t endBlock) {
    SoABoundsBlock* blocks = reinterpret_cast<SoABoundsBlock*>(data);
    for (std::uint32_t b = firstBlock; b < endBlock; ++b)
        for (int i = 0; i < 4; ++i) {
            blocks[b].centerX[i] = blocks[b].centerY[i] = blocks[b].centerZ[i] = 0.0f;
            blocks[b].halfX[i] = blocks[b].halfY[i] = blocks[b].halfZ[i] = -1.0f;
        }
}

} // namespace

void SoABounds::CopyFrom(std::uint32_t place, const SoABounds& source, std::uint32_t sourcePlace) {
    const auto copyRows = [&](SoABoundsBlock& to, const SoABoundsBlock& from) {
        to.centerX[place] = from.centerX[sourcePlace];
        to.centerY[place] = from.centerY[sourcePlace];
        to.centerZ[place] = from.centerZ[sourcePlace];
        to.halfX[place] = from.halfX[sourcePlace];
        to.halfY[place] = from.halfY[sourcePlace];
        to.halfZ[place] = from.halfZ[sourcePlace];
    };
    copyRows(*first, *source.first);
    copyRows(*second, *source.second);
    SetChanged(place, source.IsChanged(sourcePlace));
    entities[place] = source.entities[sourcePlace];
}

BoundsSegmentMemMgr::BoundsSegmentMemMgr(Allocator& allocator, std::uint32_t segmentIndex)
    : m_allocator(&allocator), m_index(segmentIndex) {
    m_first = AllocateArray(m_capacity * kBoundsBlockBytes, m_capacity, 0);
    FillEmptyBoxes(m_first.data, 0, m_capacity);
    m_second = AllocateArray(m_capacity * kBoundsBlockBytes, m_capacity, 0);
    FillEmptyBoxes(m_second.data, 0, m_capacity);
    m_entities = AllocateArray(m_capacity * kBoundsHandleBytes, m_capacity, 0xFF);
    m_changed = AllocateArray(ChangedBytesOf(m_capacity), ChangedBytesOf(m_capacity), 0);
}

BoundsSegmentMemMgr::~BoundsSegmentMemMgr() {
    FreeArray(m_first);
    FreeArray(m_second);
    FreeArray(m_entities);
    FreeArray(m_changed);
}

BoundsSegmentMemMgr::Array BoundsSegmentMemMgr::AllocateArray(std::uint32_t bytes, std::uint32_t count,
                                                              unsigned char fill) {
    Array array;
    array.allocation = m_allocator->Allocate(bytes + 15);
    if (!array.allocation)
        Abort("ERROR: out of memory for a bounds segment", kBoundsSegmentLocation);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(array.allocation);
    array.data = static_cast<unsigned char*>(array.allocation) + ((16 - (start & 15)) & 15);
    array.count = count;
    std::memset(array.data, fill, bytes);
    return array;
}

void BoundsSegmentMemMgr::FreeArray(Array& array) {
    if (array.allocation)
        m_allocator->Free(array.allocation);
    array = Array();
}

SoABounds BoundsSegmentMemMgr::GetView(std::uint32_t slot) const {
    SoABounds view;
    const std::uint32_t block = m_baseBlock + slot / 4;
    view.first = reinterpret_cast<SoABoundsBlock*>(m_first.data) + block;
    view.second = reinterpret_cast<SoABoundsBlock*>(m_second.data) + block;
    view.entities = reinterpret_cast<Entity*>(m_entities.data) + 4 * block;
    view.changedBits = m_changed.data;
    view.position = static_cast<std::uint8_t>(slot % 4);
    view.block = static_cast<std::int32_t>(block);
    return view;
}

void BoundsSegmentMemMgr::Reserve(std::uint32_t extra, float factor) {
    if (static_cast<std::uint64_t>(m_count) + extra > kMaxEntries)
        Abort("ERROR: a bounds segment holds at most 4194304 entries", kBoundsSegmentLocation);
    std::uint32_t capacity = m_capacity;
    while (static_cast<std::uint64_t>(m_count) + extra > 4ull * capacity) {
        // A factor of 1 or less would never get there.
        const std::uint32_t grown = static_cast<std::uint32_t>(std::ceil(static_cast<float>(capacity) * factor));
        capacity = std::max(grown, capacity + 1);
    }
    if (capacity == m_capacity)
        return;
    Array first = AllocateArray(capacity * kBoundsBlockBytes, capacity, 0);
    FillEmptyBoxes(first.data, m_capacity, capacity);
    Array second = AllocateArray(capacity * kBoundsBlockBytes, capacity, 0);
    FillEmptyBoxes(second.data, m_capacity, capacity);
    Array entities = AllocateArray(capacity * kBoundsHandleBytes, capacity, 0xFF);
    Array changed = AllocateArray(ChangedBytesOf(capacity), ChangedBytesOf(capacity), 0);
    std::memcpy(first.data, m_first.data, m_capacity * kBoundsBlockBytes);
    std::memcpy(second.data, m_second.data, m_capacity * kBoundsBlockBytes);
    std::memcpy(entities.data, m_entities.data, m_capacity * kBoundsHandleBytes);
    std::memcpy(changed.data, m_changed.data, ChangedBytesOf(m_capacity));
    FreeArray(m_first);
    FreeArray(m_second);
    FreeArray(m_entities);
    FreeArray(m_changed);
    m_first = first;
    m_second = second;
    m_entities = entities;
    m_changed = changed;
    m_capacity = capacity;
}

void BoundsSegmentMemMgr::RemoveSlots(std::uint32_t first, std::uint32_t n) {
    if (n == 0 || first >= m_count || n > m_count - first)
        return;
    if (first + n == m_count) {
        m_count -= n;
        return;
    }
    // One entry at a time from the top of the run down: a last entry that lies inside the run is
    // then already gone and never copied back into it.
    for (std::uint32_t slot = first + n; slot-- > first;) {
        const std::uint32_t last = m_count - 1;
        if (slot != last) {
            SoABounds to = GetView(slot);
            const SoABounds from = GetView(last);
            to.CopyFrom(to.position, from, from.position);
            for (Listener* listener : m_listeners)
                listener->OnMoved(last, slot, to);
        }
        --m_count;
    }
}

void BoundsSegmentMemMgr::AddListener(Listener* listener) { m_listeners.push_back(listener); }

void BoundsSegmentMemMgr::RemoveListener(Listener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

} // namespace Vant
