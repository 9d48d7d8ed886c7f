#pragma once

#include <cstdint>
#include <functional>

#include "engine/vant/entity/bounds/BoundsSegmentMemMgr.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class Allocator;
namespace Math {
struct Aabb;
}

// Where an entity's bounds entry lives: its segment (null: nowhere) and slot.
struct BoundsInstance {
    BoundsSegmentMemMgr* segment = nullptr;
    std::uint64_t idx = 0;

    // Writes the world box at the slot and sets the slot's changed bit.
    void SetBox(const Math::Aabb& box) const;
};

// Entity world boxes in segments of four-wide rows, with a location per entity index so that
// lookups, moves and removals take constant time. Segment 0 is the root. Not synchronised.
class BoundsComponentMemMgr : public BoundsSegmentMemMgr::Listener {
public:
    // Location: segment index in the top 10 bits, slot in the low 22; 0xFFC00000 and above: none.
    static constexpr std::uint32_t kSlotBits = 22;
    static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
    static constexpr std::uint32_t kFirstInvalidLocation = 0xFFC00000u;
    static constexpr std::uint32_t kRemovedLocation = 0xFFFFFFFFu;
    static constexpr std::uint32_t kMaxSegments = 1023;

    using MoveObserver = std::function<void(Entity, std::uint32_t oldSlot, std::uint32_t newSlot)>;

    explicit BoundsComponentMemMgr(Allocator& allocator);
    ~BoundsComponentMemMgr() override;
    BoundsComponentMemMgr(const BoundsComponentMemMgr&) = delete;
    BoundsComponentMemMgr& operator=(const BoundsComponentMemMgr&) = delete;

    // A new segment of 16 blocks, numbered after the existing ones. More than 1023 ends the program.
    BoundsSegmentMemMgr* AddSegment();
    BoundsSegmentMemMgr* GetRootSegment() const { return m_segments[0]; }
    std::uint32_t GetSegmentCount() const { return static_cast<std::uint32_t>(m_segments.size()); }
    // (null, 0) when the entity has no entry.
    BoundsInstance Find(Entity entity) const;
    // An entity without an entry gets one in the root segment, with the empty box.
    BoundsInstance FindOrAdd(Entity entity);
    // One more entry at the end of the segment, its world box empty; handle and first row set left.
    BoundsInstance AllocateSlot(std::uint32_t segmentIndex);
    // Nothing when the entity has no entry or its segment is gone.
    void MoveToSegment(Entity entity, BoundsSegmentMemMgr& destination);
    // Always true; an entity without an entry only has its location rewritten.
    bool Remove(Entity entity);
    // For teardown only: indices are not renumbered and no location is rewritten.
    void RemoveSegment(BoundsSegmentMemMgr* segment);
    std::uint32_t GetLocation(Entity entity) const { return m_locations[entity.GetIndex()]; }

    void AddMoveObserver(MoveObserver observer);

    void OnMoved(std::uint32_t from, std::uint32_t to, const SoABounds& view) override;

private:
    BoundsSegmentMemMgr* SegmentOf(std::uint32_t location) const;
    void NotifyMove(Entity entity, std::uint32_t from, std::uint32_t to) const;

    Allocator* m_allocator;
    Vector<BoundsSegmentMemMgr*> m_segments;
    std::uint32_t* m_locations = nullptr;
    Vector<MoveObserver> m_moveObservers;
};

} // namespace Vant
