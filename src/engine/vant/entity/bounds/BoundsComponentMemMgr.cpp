#include "engine/vant/entity/bounds/BoundsComponentMemMgr.h"

#include <new>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/math/Aabb.h"

namespace Vant {

namespace {

constexpr const char* kBoundsStoreLocation = "engine/vant/entity/bounds/BoundsComponentMemMgr";
constexpr float kBoundsGrowthFactor = 1.5f;

} // namespace

void BoundsInstance::SetBox(const Math::Aabb& box) const {
    SoABounds view = segment->GetView(static_cast<std::uint32_t>(idx));
    const std::uint32_t place = view.position;
    view.second->centerX[place] = box.center.x;
    view.second->centerY[place] = box.center.y;
    view.second->centerZ[place] = box.center.z;
    view.second->halfX[place] = box.halfExtents.x;
    view.second->halfY[place] = box.halfExtents.y;
    view.second->halfZ[place] = box.halfExtents.z;
    view.SetChanged(place, true);
}

BoundsComponentMemMgr::BoundsComponentMemMgr(Allocator& allocator) : m_allocator(&allocator) {
    m_locations = static_cast<std::uint32_t*>(m_allocator->Allocate(Entity::kIndexCount * sizeof(std::uint32_t)));
    if (!m_locations)
        Abort("ERROR: out of memory for the bounds location table", kBoundsStoreLocation);
    for (std::uint32_t i = 0; i < Entity::kIndexCount; ++i)
        m_locations[i] = kRemovedLocation;
    AddSegment();
}

BoundsComponentMemMgr::~BoundsComponentMemMgr() {
    m_allocator->Free(m_locations);
    while (!m_segments.empty())
        RemoveSegment(m_segments.front());
}

BoundsSegmentMemMgr* BoundsComponentMemMgr::AddSegment() {
    if (m_segments.size() >= kMaxSegments)
        Abort("ERROR: a bounds store holds at most 1023 segments", kBoundsStoreLocation);
    void* memory = m_allocator->Allocate(sizeof(BoundsSegmentMemMgr));
    if (!memory)
        Abort("ERROR: out of memory for a bounds segment", kBoundsStoreLocation);
    BoundsSegmentMemMgr* segment =
        ::new (memory) BoundsSegmentMemMgr(*m_allocator, static_cast<std::uint32_t>(m_segments.size()));
    segment->AddListener(this);
    m_segments.push_back(segment);
    return segment;
}

BoundsSegmentMemMgr* BoundsComponentMemMgr::SegmentOf(std::uint32_t location) const {
    if (location >= kFirstInvalidLocation)
        return nullptr;
    const std::uint32_t index = location >> kSlotBits;
    if (index >= m_segments.size() || m_segments[index]->GetIndex() != index)
        return nullptr;
    return m_segments[index];
}

BoundsInstance BoundsComponentMemMgr::Find(Entity entity) const {
    const std::uint32_t location = m_locations[entity.GetIndex()];
    BoundsSegmentMemMgr* segment = SegmentOf(location);
    if (!segment)
        return BoundsInstance();
    return BoundsInstance{segment, location & kSlotMask};
}

BoundsInstance BoundsComponentMemMgr::FindOrAdd(Entity entity) {
    BoundsInstance found = Find(entity);
    if (found.segment)
        return found;
    BoundsInstance added = AllocateSlot(0);
    SoABounds view = added.segment->GetView(static_cast<std::uint32_t>(added.idx));
    view.entities[view.position] = entity;
    m_locations[entity.GetIndex()] = static_cast<std::uint32_t>(added.idx);
    return added;
}

BoundsInstance BoundsComponentMemMgr::AllocateSlot(std::uint32_t segmentIndex) {
    BoundsSegmentMemMgr& segment = *m_segments[segmentIndex];
    segment.Reserve(1, kBoundsGrowthFactor);
    const std::uint32_t slot = segment.m_count++;
    SoABounds view = segment.GetView(slot);
    const std::uint32_t place = view.position;
    view.second->centerX[place] = view.second->centerY[place] = view.second->centerZ[place] = 0.0f;
    view.second->halfX[place] = view.second->halfY[place] = view.second->halfZ[place] = -1.0f;
    return BoundsInstance{&segment, slot};
}

void BoundsComponentMemMgr::MoveToSegment(Entity entity, BoundsSegmentMemMgr& destination) {
    const std::uint32_t location = m_locations[entity.GetIndex()];
    BoundsSegmentMemMgr* source = SegmentOf(location);
    if (!source)
        return;
    const std::uint32_t oldSlot = location & kSlotMask;
    const BoundsInstance target = AllocateSlot(destination.GetIndex());
    const std::uint32_t newSlot = static_cast<std::uint32_t>(target.idx);
    SoABounds to = destination.GetView(newSlot);
    const SoABounds from = source->GetView(oldSlot);
    to.CopyFrom(to.position, from, from.position);
    m_locations[entity.GetIndex()] = (destination.GetIndex() << kSlotBits) | newSlot;
    NotifyMove(entity, oldSlot, newSlot);
    source->RemoveSlots(oldSlot, 1);
}

bool BoundsComponentMemMgr::Remove(Entity entity) {
    const std::uint32_t location = m_locations[entity.GetIndex()];
    if (BoundsSegmentMemMgr* segment = SegmentOf(location))
        segment->RemoveSlots(location & kSlotMask, 1);
    m_locations[entity.GetIndex()] = kRemovedLocation;
    return true;
}

void BoundsComponentMemMgr::RemoveSegment(BoundsSegmentMemMgr* segment) {
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        if (m_segments[i] != segment)
            continue;
        segment->RemoveListener(this);
        std::swap(m_segments[i], m_segments.back());
        m_segments.pop_back();
        segment->~BoundsSegmentMemMgr();
        m_allocator->Free(segment);
        return;
    }
}

void BoundsComponentMemMgr::AddMoveObserver(MoveObserver observer) { m_moveObservers.push_back(std::move(observer)); }

void BoundsComponentMemMgr::NotifyMove(Entity entity, std::uint32_t from, std::uint32_t to) const {
    for (const MoveObserver& observer : m_moveObservers)
        observer(entity, from, to);
}

void BoundsComponentMemMgr::OnMoved(std::uint32_t from, std::uint32_t to, const SoABounds& view) {
    const Entity moved = view.GetEntity(view.position);
    if (moved.IsValid()) {
        std::uint32_t& location = m_locations[moved.GetIndex()];
        if (SegmentOf(location) && (location & kSlotMask) == from)
            location = (location & ~kSlotMask) | to;
    }
    NotifyMove(moved, from, to);
}

} // namespace Vant
