#pragma once

#include <cstdint>

#include "engine/vant/entity/ComponentMask.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace boost::executors {
class generic_executor_ref;
}

namespace Vant {

class DefaultEcsGroup;
class Ecs;

// One storage chunk as a query hands it out: its rows' entities, its data, and where each of the
// query's required components lives in it.
struct StorageView {
    static constexpr std::uint32_t kMaxColumns = 5;

    DefaultEcsGroup* group = nullptr;
    std::uint32_t chunkIndex = 0;
    const Entity* entities = nullptr;
    std::uint32_t count = 0;
    unsigned char* data = nullptr;
    // By required component, in the order the query was given them.
    std::int32_t offsets[kMaxColumns] = {};
    std::int32_t columns[kMaxColumns] = {};

    template <class T> T* Column(std::uint32_t required) const {
        return reinterpret_cast<T*>(data + offsets[required]);
    }
};

// A reusable chunk query: the groups holding every required component and none of the excluded
// ones, cut into one view per chunk, optionally only the chunks in which a change-filter component
// was written after the last-run version. The lists keep their capacity from run to run.
class EcsQuery {
public:
    using ViewFunction = void (*)(void* context, const StorageView& view);
    static constexpr std::uint32_t kReservedEntries = 1000;
    // The work one task of the parallel visit is given, in cost units.
    static constexpr std::uint32_t kTaskBudget = 65536;

    EcsQuery();
    ~EcsQuery();
    EcsQuery(EcsQuery&&) noexcept;
    EcsQuery& operator=(EcsQuery&&) noexcept;

    // Up to five required component ids (views give their offsets in this order). More ends the
    // program; an id of 256 or more throws "invalid bitset position".
    void Init(Ecs& store, const std::int32_t* required, std::uint32_t requiredCount, const ComponentMask& excluded);
    // A chunk is kept when one of these ids' columns was written after the last-run version; an empty
    // filter keeps every chunk.
    void SetChangeFilter(const ComponentMask& filter) { m_changeFilter = filter; }
    void SetLastRunVersion(std::uint32_t version) { m_lastRunVersion = version; }
    std::uint32_t GetLastRunVersion() const { return m_lastRunVersion; }

    // Empties both lists, then collects the groups and, per group, one view per non-empty kept chunk,
    // from the last chunk to the first.
    void GatherStorageViews();
    const Vector<DefaultEcsGroup*>& GetGroups() const { return m_groups; }
    const Vector<StorageView>& GetViews() const { return m_views; }
    std::size_t GetViewCapacity() const { return m_views.capacity(); }

    // Raises the chunk version of a required column, and the column-wide version of its group, to
    // `version` (each kept when higher). Threads may stamp different chunks of one group at once.
    static void StampView(const StorageView& view, std::uint32_t required, std::uint32_t version);

    // fn(view) for every gathered view on the task scheduler's workers, waited for before it returns.
    // Groups whose views cost little (cost per entity times rows) share tasks of about kTaskBudget;
    // a larger group is cut into as many ranges of views as there are cores. fn must write only the
    // viewed chunk's components; the first exception a task threw is passed on.
    void VisitViewsParallel(ViewFunction fn, void* context, std::uint32_t costPerEntity,
                            boost::executors::generic_executor_ref& executor);
    void VisitViewsParallel(ViewFunction fn, void* context, std::uint32_t costPerEntity);

private:
    Ecs* m_store = nullptr;
    std::int32_t m_required[StorageView::kMaxColumns] = {};
    std::uint32_t m_requiredCount = 0;
    ComponentMask m_include;
    ComponentMask m_exclude;
    ComponentMask m_changeFilter;
    std::uint32_t m_lastRunVersion = 0;
    Vector<DefaultEcsGroup*> m_groups;
    Vector<StorageView> m_views;
};

using StorageViewQuery = EcsQuery;

} // namespace Vant
