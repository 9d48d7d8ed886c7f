#include "vuz/vant/resource/ResourceRequestQueue.h"

#include <utility>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/UnorderedMap.h"

namespace Vant {

struct ResourceRequestQueue::Lanes {
    struct Lane {
        ResourcePlugin* m_plugin = nullptr;
        std::uint32_t m_extension = 0;
        bool m_concurrent = false;
        Vector<std::uint32_t> m_dependencies;
        Deque<ResourceRequest> m_requests;
    };

    Lane& Find(ResourcePlugin* plugin, std::uint32_t extension) {
        for (Lane& lane : m_lanes) {
            if (lane.m_plugin == plugin && lane.m_extension == extension)
                return lane;
        }
        m_lanes.emplace_back();
        m_lanes.back().m_plugin = plugin;
        m_lanes.back().m_extension = extension;
        return m_lanes.back();
    }

    bool MayRun(const Lane& lane) const {
        if (!lane.m_concurrent) {
            auto running = m_runningByPlugin.find(lane.m_plugin);
            if (running != m_runningByPlugin.end() && running->second != 0)
                return false;
        }
        for (std::uint32_t dependency : lane.m_dependencies) {
            if (dependency == lane.m_extension)
                continue;
            auto outstanding = m_outstanding.find(dependency);
            if (outstanding != m_outstanding.end() && outstanding->second != 0)
                return false;
        }
        return true;
    }

    // Few lanes (one per plugin and extension): a scan per request is cheap.
    Deque<Lane> m_lanes;
    // Queued and running requests by extension hash.
    UnorderedMap<std::uint32_t, std::size_t> m_outstanding;
    UnorderedMap<ResourcePlugin*, std::size_t> m_runningByPlugin;
};

ResourceRequestQueue::ResourceRequestQueue() : m_lanes(std::make_unique<Lanes>()) {}

ResourceRequestQueue::~ResourceRequestQueue() = default;

void ResourceRequestQueue::Push(ResourceRequestKind kind, ResourcePlugin* plugin, UtfStringView path,
                                std::uint32_t extension, const Vector<std::uint32_t>& dependencies, bool concurrent) {
    Lanes::Lane& lane = m_lanes->Find(plugin, extension);
    lane.m_dependencies = dependencies;
    lane.m_concurrent = concurrent;
    ResourceRequest request;
    request.m_kind = kind;
    request.m_plugin = plugin;
    request.m_path = UtfString(path);
    request.m_extension = extension;
    request.m_sequence = m_sequence++;
    lane.m_requests.push_back(std::move(request));
    ++m_lanes->m_outstanding[extension];
    ++m_queued;
}

bool ResourceRequestQueue::Take(ResourceRequest& request) {
    Lanes::Lane* best = nullptr;
    for (Lanes::Lane& lane : m_lanes->m_lanes) {
        if (lane.m_requests.empty() || !m_lanes->MayRun(lane))
            continue;
        if (!best || lane.m_requests.front().m_sequence < best->m_requests.front().m_sequence)
            best = &lane;
    }
    if (!best && m_running == 0 && m_queued != 0) {
        // Every queued request waits for another kind and nothing runs: the extensions depend on
        // each other in a circle. Serve the oldest rather than stall.
        for (Lanes::Lane& lane : m_lanes->m_lanes) {
            if (!lane.m_requests.empty() &&
                (!best || lane.m_requests.front().m_sequence < best->m_requests.front().m_sequence))
                best = &lane;
        }
        if (!m_cycleReported) {
            m_cycleReported = true;
            Log("WARNING: resource file extensions depend on each other in a circle; their files are parsed in "
                "arrival order",
                "vuz/vant/resource/ResourceRequestQueue");
        }
    }
    if (!best)
        return false;
    request = std::move(best->m_requests.front());
    best->m_requests.pop_front();
    --m_queued;
    ++m_running;
    ++m_lanes->m_runningByPlugin[request.m_plugin];
    return true;
}

void ResourceRequestQueue::Finish(const ResourceRequest& request) {
    --m_running;
    --m_lanes->m_runningByPlugin[request.m_plugin];
    auto outstanding = m_lanes->m_outstanding.find(request.m_extension);
    if (outstanding != m_lanes->m_outstanding.end() && --outstanding->second == 0)
        m_lanes->m_outstanding.erase(outstanding);
}

} // namespace Vant
