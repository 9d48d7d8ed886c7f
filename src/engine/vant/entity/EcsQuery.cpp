#include "engine/vant/entity/EcsQuery.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/future.hpp>

#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/Ecs.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/concurrent/AsyncParallelFor.h"
#include "vuz/vant/concurrent/CpuCoreCount.h"
#include "vuz/vant/concurrent/TaskScheduler.h"

namespace Vant {

namespace {

constexpr const char* kEcsQueryLocation = "engine/vant/entity/EcsQuery";

bool EcsQueryChunkChanged(const DefaultEcsGroup& group, const ComponentMask& filter, std::uint32_t chunk,
                          std::uint32_t version) {
    const Vector<Vector<std::uint32_t>>& versions = group.GetChunkVersions();
    for (const ComponentInfo& info : group.GetComponentInfos())
        if (filter.Test(static_cast<std::uint32_t>(info.componentId)) &&
            versions[static_cast<std::size_t>(info.columnIndex)][chunk] > version)
            return true;
    return false;
}

void EcsQueryRaise(std::uint32_t& target, std::uint32_t version) {
    std::atomic_ref<std::uint32_t> value(target);
    std::uint32_t seen = value.load(std::memory_order_relaxed);
    while (seen < version && !value.compare_exchange_weak(seen, version, std::memory_order_relaxed)) {
    }
}

} // namespace

EcsQuery::EcsQuery() {
    m_groups.reserve(kReservedEntries);
    m_views.reserve(kReservedEntries);
}

EcsQuery::~EcsQuery() = default;
EcsQuery::EcsQuery(EcsQuery&&) noexcept = default;
EcsQuery& EcsQuery::operator=(EcsQuery&&) noexcept = default;

void EcsQuery::Init(Ecs& store, const std::int32_t* required, std::uint32_t requiredCount,
                    const ComponentMask& excluded) {
    if (requiredCount == 0 || requiredCount > StorageView::kMaxColumns)
        Abort("ERROR: a storage view query names 1 to 5 required components", kEcsQueryLocation);
    m_store = &store;
    m_include = ComponentMask();
    for (std::uint32_t i = 0; i < requiredCount; ++i) {
        m_include |= ComponentMask::Of(static_cast<std::uint32_t>(required[i]));
        m_required[i] = required[i];
    }
    m_requiredCount = requiredCount;
    m_exclude = excluded;
}

void EcsQuery::GatherStorageViews() {
    m_groups.clear();
    m_views.clear();
    if (!m_store)
        return;
    m_store->CollectGroups(m_groups, m_include, m_exclude);
    const bool filtered = !m_changeFilter.IsEmpty();
    for (DefaultEcsGroup* group : m_groups) {
        const Vector<EcsChunk>& chunks = group->GetChunks();
        const Entity* entities = group->GetEntities().data();
        const std::uint32_t rowsPerChunk = static_cast<std::uint32_t>(group->GetRowsPerChunk());
        StorageView view;
        view.group = group;
        for (std::uint32_t i = 0; i < m_requiredCount; ++i) {
            const ComponentInfo& info = *group->FindColumn(m_required[i]);
            view.offsets[i] = info.offset;
            view.columns[i] = info.columnIndex;
        }
        for (std::size_t c = chunks.size(); c-- > 0;) {
            if (chunks[c].rowsUsed == 0)
                continue;
            if (filtered &&
                !EcsQueryChunkChanged(*group, m_changeFilter, static_cast<std::uint32_t>(c), m_lastRunVersion))
                continue;
            view.chunkIndex = static_cast<std::uint32_t>(c);
            view.entities = entities + c * rowsPerChunk;
            view.count = chunks[c].rowsUsed;
            view.data = chunks[c].data;
            m_views.push_back(view);
        }
    }
}

void EcsQuery::StampView(const StorageView& view, std::uint32_t required, std::uint32_t version) {
    const std::size_t column = static_cast<std::size_t>(view.columns[required]);
    // The chunk's entry belongs to the one thread that processes the chunk; the group's is shared.
    auto& chunkVersions = const_cast<Vector<Vector<std::uint32_t>>&>(view.group->GetChunkVersions());
    std::uint32_t& chunkVersion = chunkVersions[column][view.chunkIndex];
    chunkVersion = std::max(chunkVersion, version);
    auto& groupVersions = const_cast<Vector<std::uint32_t>&>(view.group->GetColumnVersions());
    EcsQueryRaise(groupVersions[column], version);
}

void EcsQuery::VisitViewsParallel(ViewFunction fn, void* context, std::uint32_t costPerEntity) {
    VisitViewsParallel(fn, context, costPerEntity, TaskScheduler::GetDefaultExecutor());
}

void EcsQuery::VisitViewsParallel(ViewFunction fn, void* context, std::uint32_t costPerEntity,
                                  boost::executors::generic_executor_ref& executor) {
    std::vector<boost::future<void>> futures;
    const StorageView* views = m_views.data();
    const auto runRange = [fn, context, views](std::size_t first, std::size_t end) {
        for (std::size_t v = first; v < end; ++v)
            fn(context, views[v]);
    };
    const std::uint64_t cost = std::max<std::uint32_t>(costPerEntity, 1u);
    std::size_t batchFirst = 0;
    std::uint64_t batchCost = 0;
    std::size_t v = 0;
    while (v < m_views.size()) {
        const DefaultEcsGroup* group = m_views[v].group;
        std::size_t end = v;
        std::uint64_t groupCost = 0;
        while (end < m_views.size() && m_views[end].group == group)
            groupCost += cost * m_views[end++].count;
        const std::uint64_t chunkCost = cost * static_cast<std::uint64_t>(group->GetRowsPerChunk());
        const std::uint64_t smallLimit = (kTaskBudget + chunkCost - 1) / chunkCost;
        const std::uint32_t viewCount = static_cast<std::uint32_t>(end - v);
        if (viewCount <= smallLimit) {
            // Small groups share a task; the batch stays contiguous because views come group by group.
            batchCost += groupCost;
            if (batchCost > kTaskBudget) {
                futures.push_back(AsyncLaunch(executor, [runRange, batchFirst, end] { runRange(batchFirst, end); }));
                batchFirst = end;
                batchCost = 0;
            }
        } else {
            if (batchFirst < v)
                futures.push_back(AsyncLaunch(executor, [runRange, batchFirst, v] { runRange(batchFirst, v); }));
            const std::uint32_t first = static_cast<std::uint32_t>(v);
            detail::StartPieces(
                futures, first, viewCount, std::min(viewCount, GetCpuCoreCount()),
                [fn, context, views](std::uint32_t index) { fn(context, views[index]); }, executor);
            batchFirst = end;
            batchCost = 0;
        }
        v = end;
    }
    if (batchFirst < m_views.size()) {
        const std::size_t end = m_views.size();
        futures.push_back(AsyncLaunch(executor, [runRange, batchFirst, end] { runRange(batchFirst, end); }));
    }
    detail::WaitHelping(futures, executor);
    for (boost::future<void>& future : futures)
        future.get();
}

} // namespace Vant
