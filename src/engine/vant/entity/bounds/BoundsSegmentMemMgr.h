#pragma once

#include <cstdint>

#include "engine/vant/entity/bounds/SoABounds.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class Allocator;

// One packed run of bounds entries in blocks of four: two row sets, the handles and the changed
// bits, each array one allocation whose payload starts on a 16-byte boundary. Entries 0 to count - 1
// are in use; removal fills a hole with the last entry and tells the listeners.
class BoundsSegmentMemMgr {
public:
    static constexpr std::uint32_t kInitialBlocks = 16;
    static constexpr std::uint32_t kMaxEntries = 1u << 22;

    class Listener {
    public:
        virtual ~Listener() = default;
        // The entry at `from` now lives at `to`; the view points at `to`.
        virtual void OnMoved(std::uint32_t from, std::uint32_t to, const SoABounds& view) = 0;
    };

    BoundsSegmentMemMgr(Allocator& allocator, std::uint32_t segmentIndex);
    ~BoundsSegmentMemMgr();
    BoundsSegmentMemMgr(const BoundsSegmentMemMgr&) = delete;
    BoundsSegmentMemMgr& operator=(const BoundsSegmentMemMgr&) = delete;

    std::uint32_t GetCount() const { return m_count; }
    std::uint32_t GetCapacity() const { return m_capacity; }
    std::uint32_t GetIndex() const { return m_index; }
    SoABounds GetView(std::uint32_t slot) const;
    // Grows until count + extra entries fit: capacity times the factor, rounded up, per step.
    void Reserve(std::uint32_t extra, float factor);
    // Removes n entries from `first` on; each is filled from the current last entry (listeners told)
    // unless the run ends the segment.
    void RemoveSlots(std::uint32_t first, std::uint32_t n);

    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

private:
    friend class BoundsComponentMemMgr;

    struct Array {
        void* allocation = nullptr;
        unsigned char* data = nullptr;
        std::uint32_t count = 0;
    };
    Array AllocateArray(std::uint32_t bytes, std::uint32_t count, unsigned char fill);
    void FreeArray(Array& array);

    Allocator* m_allocator;
    Vector<Listener*> m_listeners;
    Array m_first;
    Array m_second;
    Array m_entities;
    Array m_changed;
    std::uint32_t m_baseBlock = 0;
    std::uint32_t m_capacity = kInitialBlocks;
    std::uint32_t m_count = 0;
    std::uint32_t m_index;
};

} // namespace Vant
